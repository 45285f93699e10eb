#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

// (In its own namespace: Engine::Image is the decoded picture of ImageIO.)
// A UI element that shows a sprite (white when none) tinted by its colour. `Filled` shows
// the part `fillAmount` (0..1) of it, horizontally from the left (fillOrigin 0) or right (1),
// or vertically from the bottom (0) or top (1), as progress bars do. A sprite whose picture
// is missing draws a magenta-and-black checker so the gap is seen. Main thread only.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    static void DeclareFields(FieldList<Image>& f) {
        DeclareGraphicFields(f);
        f.Field("sprite", &Image::sprite)
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillAmount", &Image::fillAmount)
            .Field("preserveAspect", &Image::preserveAspect);
    }

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(Mesh& mesh, const Rect& r) const override;
    // Makes the element the sprite's size in texels.
    void SetNativeSize();
    // The sprite's size (0 x 0 without one), for layouts.
    Vector2 preferredSize() const;

private:
    static std::shared_ptr<Texture2D> Placeholder();
};

NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                                 {Image::FillMethod::Vertical, "Vertical"}})

}  // namespace Engine::UI
