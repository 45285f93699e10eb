// Fuzz target of UI text layout: any bytes (markup, broken UTF-8, huge or empty texts) in any
// settings give glyphs inside the atlas, finite sizes and no crash.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    if (size < 3) return 0;
    static const std::shared_ptr<Font> font = Font::Default();
    TextSettings s;
    s.font = (data[0] & 0x80) ? nullptr : font.get();
    s.fontSize = 4 + (data[0] & 0x3F);
    s.alignment = static_cast<TextAnchor>(data[1] % 9);
    s.richText = (data[1] & 0x10) != 0;
    s.horizontalOverflow = (data[1] & 0x20) ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap;
    s.verticalOverflow = (data[1] & 0x40) ? VerticalWrapMode::Overflow : VerticalWrapMode::Truncate;
    s.pixelsPerUnit = 0.5f + (data[2] & 3) * 0.75f;
    s.rect = Rect(-50, -20, 4.0f * (data[2] >> 2), 60);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    const TextLayoutResult r = TextLayout::Layout(text, s);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (r.quads.size() > static_cast<std::size_t>(TextLayout::kMaxGlyphs)) __builtin_trap();
    if (!std::isfinite(r.preferredHeight) || r.preferredHeight < 0) __builtin_trap();
    if (!std::isfinite(r.preferredWidth) || r.preferredWidth < 0) __builtin_trap();
    for (const TextQuad& q : r.quads) {
        if (q.texels.x < 0 || q.texels.y < 0 || q.texels.xMax() > atlas.width() ||
            q.texels.yMax() > atlas.height())
            __builtin_trap();
    }
    // Stripped markup is valid UTF-8 that decodes to itself.
    const std::string plain = RichText::StripTags(text);
    if (EncodeUtf8(DecodeUtf8(plain)) != plain) __builtin_trap();
    return 0;
}
