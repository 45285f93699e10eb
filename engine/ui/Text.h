#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Font;

// A UI text: real glyphs from `font` (a font among the resources, "Fonts/DejaVuSans" when
// empty), shaped, wrapped and aligned in the element's rectangle (see TextLayout), coloured
// by `color` and the rich-text colour tags. Glyphs render at the size they cover on screen,
// so text stays sharp under a canvas scale factor. A missing font logs once and draws boxes.
// Main thread only.
class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    static void DeclareFields(FieldList<Text>& f) {
        DeclareGraphicFields(f);
        f.Field("text", &Text::text)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("supportRichText", &Text::supportRichText)
            .Field("alignment", &Text::alignment)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow);
    }

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(Mesh& mesh, const Rect& r) const override;

    // Size the text wants: the widest line unwrapped, and the height of its lines wrapped at
    // the element's current width (canvas units).
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout as drawn (tests and layout groups).
    const TextLayoutResult& layout() const;
    // The glyph quads of a layout as a mesh drawn with the glyph atlas as its texture.
    static void BuildMesh(const TextLayoutResult& layout, Mesh& mesh);
    // The font in use, or null when it cannot be loaded.
    std::shared_ptr<Font> fontAsset() const;

private:
    TextSettings Settings(const Rect& r) const;

    struct Cache {
        std::string text;
        TextSettings settings;
        std::uint64_t generation = ~0ull;
        TextLayoutResult result;
        bool valid = false;
    };
    mutable Cache cache_;
    mutable std::shared_ptr<Font> font_;
    mutable std::string fontLoaded_;
    mutable bool fontTried_ = false;
};

}  // namespace Engine
