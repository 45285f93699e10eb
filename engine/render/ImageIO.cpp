/*
 * Converts between RGBA bytes and PNG data with libpng's simplified API. Writing goes through
 * EncodePng, which checks the size before libpng sees the buffer. The two readers each open their
 * own png_image and hand it to FinishRead, which checks the size in the header before it allocates
 * pixels. A png_image must be zeroed and given its version before use. No state is shared between
 * calls.
 */
#include "engine/render/ImageIO.h"

#include <png.h>

#include <cstring>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// The byte count must match exactly, because libpng gets only a pointer and a stride and cannot
// tell where the buffer ends. A 5x3 picture needs 60 bytes.
bool ValidSize(int width, int height, std::size_t bytes, const char* what) {
    if (width <= 0 || height <= 0 || width > ImageIO::kMaxSide || height > ImageIO::kMaxSide) {
        Console::LogError(std::string(what) + ": invalid picture size " + std::to_string(width) +
                          "x" + std::to_string(height));
        return false;
    }
    // The sides are checked first, so no negative value is converted here and the product is at
    // most 16384 * 16384 * 4 = 2^30.
    std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes != need) {
        Console::LogError(std::string(what) + ": " + std::to_string(bytes) +
                          " bytes given, a " + std::to_string(width) + "x" +
                          std::to_string(height) + " RGBA picture needs " + std::to_string(need));
        return false;
    }
    return true;
}

// Expects an image whose header a begin call has already read, and ends its use on each path:
// libpng releases its state when the read finishes, and the failure branches free it here.
std::optional<Image> FinishRead(png_image& image, const char* what) {
    if (image.width == 0 || image.height == 0 || image.width > ImageIO::kMaxSide ||
        image.height > ImageIO::kMaxSide) {
        Console::LogError(std::string(what) + ": unsupported picture size " +
                          std::to_string(image.width) + "x" + std::to_string(image.height));
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which derives the byte count from the format; it also
    // makes libpng convert other pixel layouts to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        Console::LogError(std::string(what) + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> ImageIO::EncodePng(std::span<const std::uint8_t> rgba, int width,
                                             int height, bool bottomUp) {
    if (!ValidSize(width, height, rgba.size(), "PNG encode")) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_int_32 stride = width * 4;
    // With a negative stride libpng still takes the start of the buffer but begins at its last
    // row. For a width of 5 the stride is -20.
    if (bottomUp) stride = -stride;
    png_alloc_size_t size = 0;
    // The first pass has no output buffer and only finds the size needed; the second pass fills a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr)) {
        Console::LogError(std::string("PNG encode: ") + image.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr)) {
        Console::LogError(std::string("PNG encode: ") + image.message);
        return {};
    }
    out.resize(size);
    return out;
}

bool ImageIO::WritePng(const fs::path& path, std::span<const std::uint8_t> rgba, int width,
                       int height, bool bottomUp) {
    std::vector<std::uint8_t> png = EncodePng(rgba, width, height, bottomUp);
    // An empty result means EncodePng has already logged the reason.
    if (png.empty()) return false;
    // A unique temporary file beside the target, then a rename: a reader never sees half a
    // picture, two runs sharing the folder never meet, and a link at the name is replaced,
    // never followed.
    if (IoResult r = SafeFile::WriteAtomic(path, png); !r) {
        Console::LogError("PNG write: cannot write " + r.error);
        return false;
    }
    return true;
}

std::optional<Image> ImageIO::DecodePng(std::span<const std::uint8_t> png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        Console::LogError(std::string("PNG decode: ") +
                          (png.empty() ? "no data" : image.message));
        // Also fine when libpng was not called, since the zeroed struct holds nothing to free.
        png_image_free(&image);
        return std::nullopt;
    }
    return FinishRead(image, "PNG decode");
}

std::optional<Image> ImageIO::ReadPng(const fs::path& path) {
    std::string error;
    auto read = SafeFile::ReadBytes(path, error, kMaxFileBytes);
    if (!read) {
        Console::LogError("PNG read: cannot open " + error);
        return std::nullopt;
    }
    // libpng goes on reading from this memory inside FinishRead, so the bytes must live until it
    // returns.
    const std::vector<std::uint8_t>& bytes = *read;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Console::LogError("PNG read: " + path.string() + ": " +
                          (bytes.empty() ? std::string("empty file") : std::string(image.message)));
        png_image_free(&image);
        return std::nullopt;
    }
    return FinishRead(image, ("PNG read: " + path.string()).c_str());
}

}  // namespace Engine
