#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace Engine {
namespace {

// Whether the atlas texels of an entry hold the glyph's coverage as FreeType renders it.
bool HoldsGlyph(GlyphAtlas& atlas, const GlyphAtlas::Entry& e, const FontFace& face,
                std::uint32_t glyph, int size) {
    GlyphBitmap bmp;
    if (!face.Rasterize(glyph, size, bmp) || bmp.width != e.width || bmp.height != e.height)
        return false;
    const auto texels = atlas.texture()->GetRawTextureData();
    for (int r = 0; r < e.height; ++r)
        for (int c = 0; c < e.width; ++c) {
            // Rows are stored bottom-up.
            const std::size_t at =
                (std::size_t(e.y + e.height - 1 - r) * atlas.width() + e.x + c) * 4 + 3;
            if (texels[at] != bmp.coverage[std::size_t(r) * e.width + c]) return false;
        }
    return true;
}

// Glyphs are remembered by the atlas between texts; once it fills up and starts over, what it
// gives for a glyph asked for before must be where that glyph now is, not where it was.
TEST(GlyphAtlasTest, AGlyphAskedForAgainAfterStartingOverIsRedrawnInTheFreshAtlas) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    const FontFace& face = *font->faces().back();  // the CJK face: thousands of glyphs
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    constexpr std::uint32_t kGlyph = 60;
    constexpr int kSize = 48;
    const GlyphAtlas::Entry before = atlas.Get(&face, kGlyph, kSize);
    ASSERT_GT(before.width, 0);
    EXPECT_TRUE(HoldsGlyph(atlas, atlas.Get(&face, kGlyph, kSize), face, kGlyph, kSize));

    // Big glyphs until the largest atlas is full and starts over.
    const std::uint64_t generation = atlas.generation();
    std::uint32_t g = 1000;
    while (atlas.generation() == generation && g < 3000) atlas.Get(&face, g++, 400);
    ASSERT_NE(atlas.generation(), generation) << "the atlas never filled up";
    // Something else now sits where the glyph was drawn first.
    const GlyphAtlas::Entry again = atlas.Get(&face, kGlyph, kSize);
    EXPECT_TRUE(HoldsGlyph(atlas, again, face, kGlyph, kSize));
    atlas.Clear();
}

}  // namespace
}  // namespace Engine
