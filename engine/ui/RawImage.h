#pragma once

#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A UI element that shows a texture (white when none) over its rectangle; `uvRect` picks the
// part of the texture shown (x, y, width, height in uv units; may flip with negative sizes).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    static void DeclareFields(FieldList<RawImage>& f) {
        DeclareGraphicFields(f);
        f.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
    }

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(Mesh& mesh, const Rect& r) const override;
    // Makes the element's size that of its texture in texels.
    void SetNativeSize();
};

}  // namespace Engine
