#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextTypes.h"

namespace Engine {

class Font;

// Text in the scene, laid out by the UI's text layout (HarfBuzz shaping, the font's
// fallbacks, rich-text tags, '\n' line breaks, no wrapping) and drawn as textured glyph quads
// from the shared glyph atlas, in the object's local XY plane, read by a camera looking along
// the object's +z. One canvas unit of the layout is characterSize / 10 world units, so a line
// is about fontSize × characterSize / 10 world units tall (times lineSpacing between lines).
// The anchor puts the corner, edge middle or centre of the text's box at the object's origin.
//
// `font` names a font resource ("Fonts/DejaVuSans"; empty: the UI's default). A font that
// cannot be loaded logs one error and the text draws placeholder boxes, as UI texts do. Drawn
// with the first material when one is set (its main texture replaced by the atlas through a
// property block), else with a transparent textured material of its own. Main thread only.
class TextMesh : public Renderer {
public:
    static void DeclareFields(FieldList<TextMesh>& f) {
        f.Field("materials", &TextMesh::sharedMaterials)
            .Field("text", &TextMesh::text)
            .Field("font", &TextMesh::font)
            .Field("anchor", &TextMesh::anchor)
            .Field("characterSize", &TextMesh::characterSize)
            .Field("fontSize", &TextMesh::fontSize)
            .Field("lineSpacing", &TextMesh::lineSpacing)
            .Field("color", &TextMesh::color);
    }

    std::string text;
    std::string font;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float characterSize = 1.0f;
    int fontSize = 10;
    float lineSpacing = 1.0f;
    Color color = Color::white();

    // The text's box in local space (before the object's transform): its laid-out width and
    // height placed by the anchor.
    Bounds localBounds() const;
    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

private:
    struct Laid;
    Laid LayOut() const;
    const Font* FontToUse() const;

    Mesh mesh_;
    std::shared_ptr<Material> ownMaterial_;
    mutable std::shared_ptr<Font> font_;
    mutable std::string fontLoaded_;
    mutable bool fontTried_ = false;
};

}  // namespace Engine
