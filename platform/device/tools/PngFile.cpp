#include "platform/device/tools/PngFile.h"

#include <png.h>

namespace kvar::device {

bool PngFile::WriteRgb(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgb, std::string& error) {
    if (rgb.size() != static_cast<size_t>(width) * height * 3) {
        error = path + ": picture buffer has the wrong size";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace kvar::device
