/*
 * Checks the layout header of an NV21 frame against the buffer, then converts each pixel to RGB in
 * integer arithmetic; on failure it sets error and leaves rgb as it was.
 */
#include "platform/device/Nv21Decoder.h"

#include <algorithm>

namespace kvar::device {

namespace {

int32_t Get32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool Nv21Decoder::ToRgb(const std::vector<uint8_t>& frame, int width, int height,
                        std::vector<uint8_t>& rgb, std::string& error) {
    if (frame.size() < 16 || width <= 0 || height <= 0 || width % 2 || height % 2) {
        error = "frame too short or odd size";
        return false;
    }
    // 64-bit values keep the stride products below from overflowing. Header bytes 8 to 11 are not
    // read, as U is taken from the byte after V.
    const int64_t yStride = Get32(&frame[0]), uvStride = Get32(&frame[4]);
    const int64_t vOffset = Get32(&frame[12]);
    const int64_t planes = static_cast<int64_t>(frame.size()) - 16;
    if (yStride < width || uvStride < width || vOffset < yStride * (height - 1) + width) {
        error = "layout header does not fit the picture";
        return false;
    }
    // A 640x480 picture with strides of 640 and V at 307200 needs 307200 + 239 * 640 + 640 =
    // 460800 bytes after the header.
    if ((height - 1) * yStride + width > planes ||
        vOffset + (height / 2 - 1) * uvStride + width > planes) {
        error = "frame shorter than its layout";
        return false;
    }
    const uint8_t* base = frame.data() + 16;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* yr = base + y * yStride;
        const uint8_t* vu = base + vOffset + (y / 2) * uvStride;
        for (int x = 0; x < width; ++x) {
            // Two columns and two rows share one V, U pair: x = 4 and x = 5 both read bytes 4 and
            // 5.
            const int c = yr[x] - 16, e = vu[x & ~1] - 128, d = vu[(x & ~1) + 1] - 128;
            uint8_t* o = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // The factors are scaled by 256 and 128 rounds: luma 235 with neutral chroma gives
            // 65390 >> 8 = 255.
            o[0] = static_cast<uint8_t>(std::clamp((298 * c + 409 * e + 128) >> 8, 0, 255));
            o[1] =
                static_cast<uint8_t>(std::clamp((298 * c - 100 * d - 208 * e + 128) >> 8, 0, 255));
            o[2] = static_cast<uint8_t>(std::clamp((298 * c + 516 * d + 128) >> 8, 0, 255));
        }
    }
    return true;
}

}  // namespace kvar::device
