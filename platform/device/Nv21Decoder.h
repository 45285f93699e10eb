#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/FrameTypes.h"

namespace kvar::device {

// Reads NV21 frames the way the SDK's colour manager does (16-byte layout header, luma rows of
// yStride bytes, interleaved V, U rows of uvStride bytes at vByteOffset) and converts them back
// to RGB (BT.601, limited range). For tools and tests.
class Nv21Decoder {
public:
    // Packed RGB of a width x height NV21 frame; false with a reason when the header or the
    // buffer size does not fit the picture.
    static bool ToRgb(const std::vector<uint8_t>& frame, int width, int height,
                      std::vector<uint8_t>& rgb, std::string& error);
};

}  // namespace kvar::device
