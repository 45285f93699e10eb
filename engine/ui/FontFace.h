#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace Engine {

// One glyph of a shaped run, in whole pixels (the nearest, halves away from zero) at the
// size it was shaped at (y up).
struct ShapedGlyph {
    std::uint32_t glyph = 0;    // glyph id in its face
    std::uint32_t cluster = 0;  // index of the first code point it draws, in the whole text
    float advance = 0, xOffset = 0, yOffset = 0;
};

// A glyph's coverage bitmap: `width` x `height` bytes, top row first; `left` and `top` place
// its top-left corner from the pen position (x right, y up).
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
};

// Vertical metrics of a face at a pixel size (ascender above the baseline, descender below
// it, negative; line gap between lines).
struct FaceMetrics {
    float ascender = 0, descender = 0, lineGap = 0;
    float lineHeight() const { return ascender - descender + lineGap; }
};

// One font file: FreeType draws its glyphs, HarfBuzz shapes text with it. The file's bytes are
// owned here. Main thread only (FreeType faces and the shaping buffer are not shared).
class FontFace {
public:
    // Opens face 0 of a TrueType / OpenType file (or collection). On a file FreeType or
    // HarfBuzz cannot read, returns null and says why in `error`.
    static std::shared_ptr<FontFace> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                               std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    // Whether the face maps the code point to a glyph of its own.
    bool HasGlyph(char32_t c) const;
    FaceMetrics Metrics(float pixelSize) const;
    // Shapes text[start, start + count) with the whole text as context, appending to `out`.
    // `buffer` is a scratch HarfBuzz buffer the caller keeps between calls.
    void Shape(std::u32string_view text, int start, int count, float pixelSize,
               hb_buffer_t* buffer, std::vector<ShapedGlyph>& out) const;
    // Renders one glyph at a whole pixel size (anti-aliased). False when FreeType cannot.
    bool Rasterize(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace Engine
