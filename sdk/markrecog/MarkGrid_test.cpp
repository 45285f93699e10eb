// The picture-to-grid path of mark recognition: the red box, the crop (cut at every edge of
// the picture), the scaling to 24 x 24 and the grid turned by 180 degrees.
#include "sdk/markrecog/MarkGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderTexturePool.h"
#include "engine/render/testing/RenderPlayerTest.h"

namespace Vantrix::V0::MarkRecog {
namespace {

// Holds the two textures that MarkGrid::Fill hands back and reuses, so a test can call Fill
// repeatedly on the same pair. gtest builds a new fixture per test, so both start empty.
class MarkGridTest : public Engine::Testing::RenderPlayerTest {
protected:
    void TearDown() override {
        EXPECT_EQ(Engine::RenderTexturePool::InUseCount(), 0u) << "every temporary texture is released";
        RenderPlayerTest::TearDown();
    }
    // A w x h picture with the given colour in columns c0..c1, rows r0..r1 (rows from the bottom).
    static std::shared_ptr<Engine::Texture2D> Block(int w, int h, int c0, int c1, int r0, int r1,
                                                    Engine::Color color = Engine::Color(1, 1, 1, 1)) {
        // Pixels outside the block stay as the constructor leaves them, and the tests count on
        // those being empty. The default white has a red component, so it makes a box just as pure
        // red does.
        auto t = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::ARGB32, false);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) t->SetPixel(x, y, color);
        t->Apply();
        return t;
    }
    std::shared_ptr<Engine::Texture2D> crop, resized;
};

TEST_F(MarkGridTest, TheCropIsTheSquareAroundTheBoxCutAtThePicturesEdges) {
    struct Case {
        const char* what;
        int c0, c1, r0, r1;  // red block in a 100 x 100 picture
        MarkGrid::Crop want;
    };
    // In the inside case columns 20 to 59 span 40 and rows 40 to 49 span 10, so the side is 40;
    // the centre 39.5 less 20 is 19.5, cut to 19. Near the right edge side 60 starts at 94.5 - 30
    // = 64.5, cut to 64, which leaves 36 columns, and 36 * 24 / 60 = 14.4 gives a scaled width of
    // 14.
    const Case cases[] = {
        {"inside: side 40, starts truncated toward zero", 20, 59, 40, 49, {19, 24, 40, 40, 40, 24, 24}},
        {"touching the left edge: the symmetric narrower crop", 0, 9, 0, 99, {0, 0, 10, 100, 100, 2, 24}},
        {"one pixel wide at the left edge: at least a pixel", 0, 0, 0, 99, {0, 0, 1, 100, 100, 1, 24}},
        {"near the right edge: cut at the last column", 90, 99, 30, 89, {64, 29, 36, 60, 60, 14, 24}},
        {"near the top edge: cut at the last row", 10, 69, 95, 99, {9, 67, 60, 33, 60, 24, 13}},
        {"one pixel: the half-pixel start truncates before it", 50, 50, 50, 50, {49, 49, 1, 1, 1, 24, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkGrid::Crop got = MarkGrid::CropFor({c.c0, c.c1, c.r0, c.r1}, 100, 100);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.side, c.want.side);
        EXPECT_EQ(got.scaledWidth, c.want.scaledWidth);
        EXPECT_EQ(got.scaledHeight, c.want.scaledHeight);
        EXPECT_LE(got.x + got.width, 100);
        EXPECT_LE(got.y + got.height, 100);
    }
}

TEST_F(MarkGridTest, OnlyRedMakesTheBoxButAnyColourFillsTheGrid) {
    // The 7 tells an untouched grid from one that was filled with zeros.
    std::vector<float> grid(MarkGrid::kCells, 7.0f);
    EXPECT_FALSE(MarkGrid::Fill(Block(40, 40, 5, 30, 5, 30, Engine::Color(0, 1, 1, 1)), crop, resized, grid));
    EXPECT_EQ(grid[0], 7.0f) << "no box: the grid is untouched";
    EXPECT_FALSE(MarkGrid::Fill(std::make_shared<Engine::Texture2D>(40, 40), crop, resized, grid));

    // A red dot marks the box; the green square around it, inside the crop, fills the grid.
    auto t = Block(100, 100, 20, 59, 40, 79, Engine::Color(0, 1, 0, 1));
    // The two dots are opposite corners of the green square, so the red box spans the same 40 x 40
    // pixels.
    t->SetPixel(20, 40, Engine::Color(1, 0, 0, 1));
    t->SetPixel(59, 79, Engine::Color(1, 0, 0, 1));
    t->Apply();
    ASSERT_TRUE(MarkGrid::Fill(t, crop, resized, grid));
    int ones = 0;
    for (int i = 0; i < MarkGrid::kCells; ++i) ones += grid[i] == 1.0f;
    // The starts 19.5 and 39.5 are cut to 19 and 39, so the crop takes in one empty column and one
    // empty row. That may cost cells along two sides, hence a range rather than exactly 576.
    EXPECT_GT(ones, 22 * 22);
    EXPECT_LE(ones, 24 * 24);
    // Cell 0 and the last cell lie in the border around the scaled picture, (28 - 24) / 2 = 2
    // cells wide.
    EXPECT_EQ(grid[0], 0.0f);
    EXPECT_EQ(grid[27 * 28 + 27], 0.0f);
    EXPECT_EQ(grid[12 * 28 + 12], 1.0f);
}

TEST_F(MarkGridTest, TheGridTakesThePicturesTopRowFirstEachReadFromItsRightEnd) {
    // An L: a bar along the picture's bottom rows and one up its left columns.
    auto t = Block(48, 48, 0, 47, 0, 5);
    // The box is the whole 48 x 48 picture, so scaling halves it and the 6 pixel bars become 3
    // cells thick. An L looks different after a half turn or a flip on either axis, so a wrong
    // reading order shows.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 6; ++x) t->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
    t->Apply();
    std::vector<float> grid(MarkGrid::kCells);
    ASSERT_TRUE(MarkGrid::Fill(t, crop, resized, grid));
    auto cell = [&](int row, int col) { return grid[row * 28 + col]; };
    EXPECT_EQ(cell(2, 2), 0.0f) << "the picture's top row comes first, its right end first: empty";
    EXPECT_EQ(cell(2, 25), 1.0f) << "the left column ends the top row";
    EXPECT_EQ(cell(25, 2), 1.0f) << "the bottom bar comes last";
    EXPECT_EQ(cell(25, 25), 1.0f);
    EXPECT_EQ(cell(12, 12), 0.0f);
    EXPECT_EQ(cell(1, 25), 0.0f) << "two empty rows above the 24 x 24 picture";
    EXPECT_EQ(resized->width(), 24);
}

TEST_F(MarkGridTest, TheCropTextureIsKeptWhileItsSizeStaysAndTheScaledOneIsNew) {
    std::vector<float> grid(MarkGrid::kCells);
    ASSERT_TRUE(MarkGrid::Fill(Block(100, 100, 20, 59, 40, 49), crop, resized, grid));
    // Holding both pointers keeps the first textures alive, so a later texture cannot reuse an
    // address and pass for the old one.
    const auto firstCrop = crop, firstResized = resized;
    // This block has moved but its side is still 40, so the crop size stays. The one after it is
    // 20 x 10, side 20, and needs another crop texture.
    ASSERT_TRUE(MarkGrid::Fill(Block(100, 100, 30, 69, 50, 59), crop, resized, grid));
    EXPECT_EQ(crop, firstCrop);
    EXPECT_NE(resized, firstResized);
    ASSERT_TRUE(MarkGrid::Fill(Block(100, 100, 30, 49, 50, 59), crop, resized, grid));
    EXPECT_NE(crop, firstCrop);
    EXPECT_EQ(crop->width(), 20);
}

TEST_F(MarkGridTest, StrokesAtEveryEdgeAndCornerStayInsideThePicture) {
    // Under the address sanitizer: every read of these stays inside the pictures.
    std::vector<float> grid(MarkGrid::kCells);
    const int w = 64, h = 48;
    for (int c0 : {0, 30, 63})
        for (int r0 : {0, 20, 47})
            for (int len : {1, 20}) {
                SCOPED_TRACE(std::to_string(c0) + "," + std::to_string(r0) + "," + std::to_string(len));
                // Both ends are inclusive and clamped: length 1 from column 30, row 20 gives two
                // columns and three rows, while column 63, row 47 leaves a single pixel.
                const int c1 = std::min(w - 1, c0 + len), r1 = std::min(h - 1, r0 + 2 * len);
                ASSERT_TRUE(MarkGrid::Fill(Block(w, h, c0, c1, r0, r1), crop, resized, grid));
                EXPECT_LE(resized->width(), 24);
                EXPECT_LE(resized->height(), 24);
            }
}

}  // namespace
}  // namespace Vantrix::V0::MarkRecog
