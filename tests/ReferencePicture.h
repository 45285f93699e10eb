#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageIO.h"

namespace KvApp::Testing {

// The picture shrunk by `factor` in each direction (box filter), so that references stay small.
inline Engine::Image Shrunk(const Engine::Image& image, int factor) {
    Engine::Image out;
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[((static_cast<std::size_t>(y) * factor + dy) * image.width + x * factor + dx) * 4 + c];
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return out;
}

// Compares a picture kvar wrote with the committed reference under tests/data (shrunk 4 times). Pixels may differ
// by a few levels (rounding in the rasteriser's threads); only a sliver may differ more.
// KVAR_UPDATE_REFERENCES=1 writes the reference instead.
inline void ExpectLikeReference(const std::filesystem::path& written, const std::string& reference) {
    const auto image = Engine::ImageIO::ReadPng(written);
    ASSERT_TRUE(image) << written;
    const Engine::Image small = Shrunk(*image, 4);
    const std::filesystem::path path = std::filesystem::path(KVAR_SOURCE_DIR) / "tests/data" / reference;
    if (const char* update = std::getenv("KVAR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Engine::ImageIO::WritePng(path, small.rgba, small.width, small.height));
        return;
    }
    const auto expected = Engine::ImageIO::ReadPng(path);
    ASSERT_TRUE(expected) << path;
    ASSERT_EQ(expected->width, small.width);
    ASSERT_EQ(expected->height, small.height);
    std::size_t off = 0;
    double total = 0;
    for (std::size_t i = 0; i < small.rgba.size(); ++i) {
        const int d = std::abs(int(small.rgba[i]) - int(expected->rgba[i]));
        total += d;
        if (d > 12) ++off;
    }
    EXPECT_LT(total / static_cast<double>(small.rgba.size()), 1.5) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(small.rgba.size()), 0.005)
        << off << " channel values differ by more than 12";
}

}  // namespace KvApp::Testing
