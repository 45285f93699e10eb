/*
 * Decodes the header of an NV21 frame and works out where its two planes lie. Read turns the first
 * 16 bytes into strides and offsets without judging them; Check then holds them against the
 * picture size and the frame length and yields the ranges to copy. Whether the chroma directly
 * follows the luma rows is not tested here.
 */
#include "sdk/color/YUVLayout.h"

namespace Vantrix::V0::Color {
namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters. The shifts are done
// unsigned to keep a set top bit well defined: 80 02 00 00 gives 640, F0 FF FF FF gives -16.
std::int32_t ReadInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                     static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::optional<YUVLayout> YUVLayout::Read(std::span<const std::uint8_t> frame) {
    if (frame.size() < HeaderSize) return std::nullopt;
    YUVLayout layout;
    layout.yStride = ReadInt32(frame.data());
    layout.uvStride = ReadInt32(frame.data() + 4);
    layout.uByteOffset = ReadInt32(frame.data() + 8);
    layout.vByteOffset = ReadInt32(frame.data() + 12);
    return layout;
}

std::string YUVLayout::Check(std::size_t frameLength, std::int32_t width, std::int32_t yHeight,
                             std::int32_t uvWidth, std::int32_t uvHeight, Planes& planes) const {
    if (yHeight <= 0 || uvHeight <= 0 || width <= 0 || uvWidth <= 0)
        return "no picture size to show it at";
    if (yStride <= 0 || yStride < width)
        return "yStride " + std::to_string(yStride) + " for a width of " + std::to_string(width);
    if (uvStride <= 0 || uvStride < uvWidth || uvStride % 2 != 0)
        return "uvStride " + std::to_string(uvStride) + " for chroma rows of " +
               std::to_string(uvWidth) + " bytes";
    if (vByteOffset < 0) return "vByteOffset " + std::to_string(vByteOffset);
    // 64-bit sums of 32-bit values: no overflow.
    const auto length = static_cast<std::int64_t>(frameLength);
    const std::int64_t yEnd = static_cast<std::int64_t>(HeaderSize) +
                              static_cast<std::int64_t>(yHeight) * yStride;
    const std::int64_t uvLength =
        static_cast<std::int64_t>(uvHeight - 1) * uvStride + static_cast<std::int64_t>(uvWidth);
    // An offset of 0x7fffff00 plus 153600 chroma bytes would exceed 32 bits; here it stays a large
    // positive number and fails the length test below.
    const std::int64_t uvEnd = static_cast<std::int64_t>(HeaderSize) + vByteOffset + uvLength;
    if (yEnd > length)
        return "luma plane of " + std::to_string(yEnd - static_cast<std::int64_t>(HeaderSize)) +
               " bytes in a frame of " + std::to_string(frameLength);
    if (uvEnd > length)
        return "chroma plane ending at byte " + std::to_string(uvEnd) + " of a frame of " +
               std::to_string(frameLength);
    // Reached only when every test has passed; on an error text `planes` keeps its former values.
    planes.yOffset = HeaderSize;
    planes.yLength = static_cast<std::size_t>(yEnd) - HeaderSize;
    planes.uvOffset = HeaderSize + static_cast<std::size_t>(vByteOffset);
    planes.uvLength = static_cast<std::size_t>(uvLength);
    return {};
}

}  // namespace Vantrix::V0::Color
