/*
 * Checks PNG writing and reading on real files in a temporary folder, made before each test and
 * removed after it. One test writes the same small picture in both row orders and compares the
 * pixels read back. The other passes in bad sizes, paths and data, and expects refusals and logged
 * errors.
 */
#include "engine/render/ImageIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Console.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ImageIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the tests of one run out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("kvar_imageio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// 5 x 3 (odd sizes), every pixel distinct, alpha varying.
std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 15; ++i) {
        // With i at most 14 the values stay within a byte: the largest are 238, 255, 42 and 114.
        px.insert(px.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(100 + i)});
    }
    return px;
}

TEST_F(ImageIOTest, WriteReadRoundTripIsExactInBothRowOrders) {
    const auto px = Picture();
    const fs::path top = dir_ / "top.png", bottom = dir_ / "bottom.png";
    ASSERT_TRUE(ImageIO::WritePng(top, px, 5, 3));
    ASSERT_TRUE(ImageIO::WritePng(bottom, px, 5, 3, /*bottomUp=*/true));
    EXPECT_FALSE(fs::exists(dir_ / "top.png.part"));

    auto a = ImageIO::ReadPng(top);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->width, 5);
    EXPECT_EQ(a->height, 3);
    EXPECT_EQ(a->rgba, px);

    // A row is 20 bytes, so the file's row 0 is compared with input bytes 40 to 59.
    auto b = ImageIO::ReadPng(bottom);
    ASSERT_TRUE(b.has_value());
    // Bottom-up input: the file's first row is the input's last row.
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(px.begin() + (2 - y) * 20, px.begin() + (3 - y) * 20,
                               b->rgba.begin() + y * 20))
            << "row " << y;
}

TEST_F(ImageIOTest, BadInputIsLoggedAndRefused) {
    ConsoleCapture log;
    const auto px = Picture();
    // Ten bytes where 60 are needed: refused before any file is created.
    EXPECT_FALSE(ImageIO::WritePng(dir_ / "short.png", std::span(px).first(10), 5, 3));
    EXPECT_FALSE(ImageIO::WritePng(dir_ / "no_such_dir" / "x.png", px, 5, 3));
    EXPECT_FALSE(fs::exists(dir_ / "short.png"));

    std::ofstream(dir_ / "junk.png") << "not a png at all";
    EXPECT_FALSE(ImageIO::ReadPng(dir_ / "junk.png").has_value());
    EXPECT_FALSE(ImageIO::ReadPng(dir_ / "missing.png").has_value());
    // Begins like a PNG but ends after ten bytes, before a header can be read.
    const std::uint8_t truncated[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
    EXPECT_FALSE(ImageIO::DecodePng(truncated).has_value());
    // Two writes, two reads and one decode were refused, each with at least one entry.
    EXPECT_GE(log.Entries().size(), 5u) << log.Text();
    EXPECT_TRUE(log.ContainsError("cannot open"));
}

}  // namespace
}  // namespace Engine
