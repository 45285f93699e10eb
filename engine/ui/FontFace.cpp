/*
 * Wraps one font file for two libraries: HarfBuzz gives metrics, glyph lookup and shaping, and
 * FreeType draws the glyph bitmaps. FromBytes opens the same bytes in both and returns a face only
 * if both accept them. Each library's current size is remembered in Impl and changed on demand,
 * even from const methods, so calls on one face must not overlap.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>

namespace Engine {
namespace {

FT_Library Library() {
    // Started once, on first use, and shared by the faces; null if FreeType fails to start, which
    // FromBytes checks.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// The nearest whole pixel of a 26.6 fixed-point value, halves away from zero, in integers:
// texts place glyphs on whole pixels, and rounding in floating point costs a conversion
// each way for every glyph.
float WholePixels(hb_position_t v) {
    // 96 is 1.5 pixels and gives (96 + 32) >> 6 = 2. Negative values are negated first, since the
    // shift rounds down: -96 gives -2, where shifting it directly would give -1.
    return static_cast<float>(v >= 0 ? (v + 32) >> 6 : -((-v + 32) >> 6));
}

}  // namespace

struct FontFace::Impl {
    // Both libraries read this memory in place, so it must stay unchanged until their handles are
    // released. The destructor's body does that before the members go.
    std::vector<std::uint8_t> bytes;
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    int upem = 1000;
    mutable int ftSize = 0;
    mutable int hbScale = -1;  // 26.6 pixels
    mutable float metricsSize = -1;
    mutable FaceMetrics metrics;

    // Texts nearly always shape at the size of the one before, so the scale is set only when
    // it changes.
    void Scale(float px) const {
        // 13.5 pixels become 864; fractions below 1/64 pixel are cut off.
        const int scale = static_cast<int>(px * 64);
        if (scale == hbScale) return;
        hb_font_set_scale(hbFont, scale, scale);
        hbScale = scale;
    }

    ~Impl() {
        if (hbFont) hb_font_destroy(hbFont);
        if (hbFace) hb_face_destroy(hbFace);
        if (blob) hb_blob_destroy(blob);
        if (ft) FT_Done_Face(ft);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string& error) {
    if (!Library()) {
        error = "FreeType could not start";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The bytes move into their final home before any pointer to them is taken. On the early
    // returns below, Impl's destructor frees whatever was opened so far.
    impl->bytes = std::move(bytes);
    if (FT_New_Memory_Face(Library(), impl->bytes.data(),
                           static_cast<FT_Long>(impl->bytes.size()), 0, &impl->ft) != 0) {
        impl->ft = nullptr;
        error = "not a font file FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(impl->ft) || impl->ft->units_per_EM == 0) {
        error = "not a scalable font";
        return nullptr;
    }
    impl->upem = impl->ft->units_per_EM;
    impl->blob = hb_blob_create(reinterpret_cast<const char*>(impl->bytes.data()),
                                static_cast<unsigned>(impl->bytes.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->hbFace = hb_face_create(impl->blob, 0);
    impl->hbFont = hb_font_create(impl->hbFace);
    // HarfBuzz returns an empty face rather than null for data it cannot use, so the glyph count
    // is what shows a failure.
    if (hb_face_get_glyph_count(impl->hbFace) == 0) {
        error = "HarfBuzz finds no glyphs in it";
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(std::move(impl), std::move(name)));
}

bool FontFace::HasGlyph(char32_t c) const {
    hb_codepoint_t g = 0;
    // Glyph 0 is the missing-glyph box, so it does not count as having the character.
    return hb_font_get_nominal_glyph(impl_->hbFont, c, &g) && g != 0;
}

FaceMetrics FontFace::Metrics(float px) const {
    // Only the last size is kept; another size replaces it.
    if (px == impl_->metricsSize) return impl_->metrics;
    impl_->Scale(px);
    hb_font_extents_t e{};
    hb_font_get_h_extents(impl_->hbFont, &e);
    impl_->metrics = {e.ascender / 64.0f, e.descender / 64.0f, e.line_gap / 64.0f};
    impl_->metricsSize = px;
    return impl_->metrics;
}

// Appends the glyphs of one run to out without clearing it. HarfBuzz gets the whole text plus the
// run's range, so letters at the edges are shaped with their neighbours in view, and cluster
// values index the whole text rather than the run.
void FontFace::Shape(std::u32string_view text, int start, int count, float px,
                     hb_buffer_t* buffer, std::vector<ShapedGlyph>& out) const {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start), count);
    hb_buffer_guess_segment_properties(buffer);
    // Runs are laid out left to right in reading order; no bidirectional reordering.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    impl_->Scale(px);
    hb_shape(impl_->hbFont, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, WholePixels(pos[i].x_advance),
                       WholePixels(pos[i].x_offset), WholePixels(pos[i].y_offset)});
}

// Draws one glyph as 8-bit coverage, row by row without padding. On false, out is left as it was.
bool FontFace::Rasterize(std::uint32_t glyph, int px, GlyphBitmap& out) const {
    FT_Face f = impl_->ft;
    if (px <= 0) return false;
    if (impl_->ftSize != px) {
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px)) != 0) return false;
        impl_->ftSize = px;
    }
    if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_Bitmap& b = f->glyph->bitmap;
    // The copy below takes one byte per pixel, which holds only for the gray format.
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows are pitch bytes apart, which can be more than the width, or negative; the signed
        // cast keeps the offset right in both cases.
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + y * out.width);
    }
    return true;
}

}  // namespace Engine
