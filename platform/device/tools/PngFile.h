#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvar::device {

// Writes 8-bit RGB pictures as PNG files (for the device tools).
class PngFile {
public:
    // Packed RGB, width * height * 3 bytes; false with a reason on failure.
    static bool WriteRgb(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& rgb, std::string& error);
};

}  // namespace kvar::device
