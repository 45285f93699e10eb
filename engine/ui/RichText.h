#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Text with its markup taken out: the code points to draw and the colour of each.
struct StyledText {
    std::u32string text;
    std::vector<Color> colors;  // one per code point of `text`
};

// The rich-text markup of UI texts:
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> (quotes allowed) ... </color>
//   <b> </b>, <i> </i>, <size=N> </size>: recognised and taken out; the text keeps one face
//   and one size (the element's).
// Tags nest; a closing tag closes the innermost open tag of its kind only when that is the
// innermost open tag. Anything that is not a well-formed tag (an unknown name, a bad colour,
// a stray closing tag, nesting deeper than kMaxDepth) is shown as it is written, as the
// engine does. With `rich` false, the text is taken literally. Outside text is welcome: the
// parser reads each byte once and never fails.
class RichText {
public:
    static constexpr int kMaxDepth = 32;

    static StyledText Parse(std::string_view utf8, const Color& baseColor, bool rich);
    // The same into `out` (cleared first), reusing its storage.
    static void ParseInto(std::string_view utf8, const Color& baseColor, bool rich, StyledText& out);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name ("red", "white", ...).
    static std::optional<Color> ParseColor(std::string_view value);
    // The text without its markup (the rules above).
    static std::string StripTags(std::string_view utf8);
};

}  // namespace Engine
