/*
 * Encodes a packed RGB buffer as a PNG with libpng's simplified API and stores the result through
 * SafeFile. The encoding happens wholly in memory, so an encoding failure leaves the target path
 * untouched.
 */
#include "platform/device/tools/PngFile.h"

#include <png.h>

#include "engine/core/SafeFile.h"

namespace kvar::device {

bool PngFile::WriteRgb(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgb, std::string& error) {
    // libpng gets only a pointer to the pixels and would read past a short buffer, so the size
    // must match exactly.
    if (rgb.size() != static_cast<size_t>(width) * height * 3) {
        error = path + ": picture buffer has the wrong size";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no output buffer, this call only reports in size how many bytes are needed. The row
    // stride of 0 means rows without gaps.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    std::vector<uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    // The second call sets size to the bytes really written, so any surplus is cut off before
    // saving.
    png.resize(size);
    Engine::IoResult written = Engine::SafeFile::WriteAtomic(path, png);
    if (!written) error = written.error;
    return written.ok;
}

}  // namespace kvar::device
