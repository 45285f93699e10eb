#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The frames the simulated sensors deliver, in the byte layouts the SDK reads.
namespace kvar::device {

// Raw-data type names of the ToF frame's three channels, in channel order.
inline constexpr const char* kDepthChannel = "depth_data";
inline constexpr const char* kConfidenceChannel = "confidence_data";
inline constexpr const char* kPointCloudChannel = "point_cloud_data";

// One ToF frame. Every channel is little-endian int16, row by row (pixel (x, y) at index
// x + width * y):
// - depth: distance along the optical axis in millimetres, 0 where there is no return;
// - confidence: return amplitude 0..amplitudeMax (4095 on the built-in model), 0 with no depth;
// - point cloud: per pixel x, y, z in millimetres in camera axes (x right, y down, z forward;
//   z equals the depth), (0, 0, 0) with no depth; 6 bytes per pixel ("point_cloud_xyz16u").
struct TofFrame {
    int width = 0, height = 0;
    int64_t timestampNs = 0;
    std::vector<uint8_t> depth, confidence, pointCloud;
};

enum class ColorFormat { NV21, BGRA, RGB };

// Raw-data type name of a colour format: "NV21", "BGRA" or "RGB".
inline const char* ColorFormatName(ColorFormat f) {
    return f == ColorFormat::NV21 ? "NV21" : f == ColorFormat::BGRA ? "BGRA" : "RGB";
}

// Layout of an NV21 frame: a 16-byte header of four little-endian int32 (yStride, uvStride,
// uByteOffset, vByteOffset; offsets count from the first byte after the header), the luma plane
// of height rows of yStride bytes, then the chroma plane at vByteOffset: height/2 rows of
// uvStride bytes, each row width bytes of interleaved V, U pairs. Padding bytes are 0.
struct Nv21Layout {
    int rowPadding = 0;      // bytes added to every row: yStride = uvStride = width + rowPadding
    bool padLastRow = true;  // false: the last luma and chroma rows end without padding
};

// One colour frame: NV21 (header and planes as above), BGRA (4 bytes per pixel, alpha 255) or
// RGB (3 bytes per pixel), rows without padding for the packed formats.
struct ColorFrame {
    int width = 0, height = 0;
    int64_t timestampNs = 0;
    ColorFormat format = ColorFormat::NV21;
    std::vector<uint8_t> data;
};

}  // namespace kvar::device
