#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// An 8-bit RGBA picture, rows stored top row first (the order of image files).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// PNG files and in-memory PNG data through libpng. Callable from any thread. Every failure is
// logged on the console with the path or the reason and answered with false / nullopt / empty;
// nothing is written halfway (a failed write leaves no file behind).
class ImageIO {
public:
    // Writes an RGBA picture of width * height * 4 bytes. Rows are taken top row first, or
    // bottom row first when bottomUp is set (the order of textures and frame buffers).
    static bool WritePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba,
                         int width, int height, bool bottomUp = false);
    static std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width,
                                               int height, bool bottomUp = false);

    // Reads any PNG (grey, palette, 16-bit, with or without alpha) as 8-bit RGBA, top row
    // first. Pictures above 16384 pixels a side, files above kMaxFileBytes and anything but a
    // regular file are refused.
    static std::optional<Image> ReadPng(const std::filesystem::path& path);
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> png);

    static constexpr int kMaxSide = 16384;
    static constexpr std::uint64_t kMaxFileBytes = 256ull << 20;
};

}  // namespace Engine
