#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/TextTypes.h"

namespace Engine {

class Font;

struct TextSettings {
    const Font* font = nullptr;  // null: every character draws as a box
    float fontSize = 14;         // canvas units
    float pixelsPerUnit = 1;     // screen pixels per canvas unit: glyphs render at this scale
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Rect rect;  // the element's rectangle (canvas units)
    Color color = Color::white();
};

// One glyph to draw: where (canvas units, the element's space), which texels of the glyph
// atlas, in which colour.
struct TextQuad {
    Rect position;
    Rect texels;
    Color color;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    int lineCount = 0;        // lines laid out (drawn or not)
    float preferredWidth = 0;   // widest line without wrapping, canvas units
    float preferredHeight = 0;  // height of the lines as wrapped at the rectangle's width
    std::uint64_t atlasGeneration = 0;
};

// Lays a UI text out: the rich-text markup is read (RichText), runs of characters one face
// can draw are shaped by HarfBuzz (with the font's fallback faces for the rest, such as CJK),
// lines break at the rectangle's width after spaces and around CJK characters (a word longer
// than a line breaks where it must), and the lines are placed by the alignment. Line height
// is that of the font's own face times lineSpacing. Glyphs land on whole screen pixels.
// At most kMaxGlyphs glyphs are drawn; the rest of a longer text is not. Main thread only
// (it fills the shared glyph atlas).
class TextLayout {
public:
    static constexpr int kMaxGlyphs = 20000;

    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
};

}  // namespace Engine
