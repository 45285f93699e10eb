#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Vantrix::V0::Color {

// The 16-byte header that opens every NV21 frame: four little-endian int32. The offsets count
// from the first byte after the header (the start of the luma plane); uByteOffset is carried
// but not read.
struct YUVLayout {
    static constexpr std::size_t HeaderSize = 16;

    std::int32_t yStride = 0;
    std::int32_t uvStride = 0;
    std::int32_t uByteOffset = 0;
    std::int32_t vByteOffset = 0;

    // The header of a frame, or none when the frame is shorter than the header.
    static std::optional<YUVLayout> Read(std::span<const std::uint8_t> frame);

    // The planes the texture upload reads, for a picture width pixels wide with yHeight luma
    // rows and uvHeight chroma rows of uvWidth bytes.
    struct Planes {
        std::size_t yOffset = 0, yLength = 0;    // yHeight rows of yStride bytes
        std::size_t uvOffset = 0, uvLength = 0;  // the chroma rows, the last one without padding
    };
    // Checks this header against the frame's length before anything is copied: strides
    // positive and at least the row width (the chroma stride even: one V,U pair per texel),
    // the offset not negative, both planes inside the frame. Fills `planes` and returns the
    // empty text when the frame can be shown, else says what is wrong.
    std::string Check(std::size_t frameLength, std::int32_t width, std::int32_t yHeight,
                      std::int32_t uvWidth, std::int32_t uvHeight, Planes& planes) const;
};

}  // namespace Vantrix::V0::Color
