#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Texel formats. Multi-byte formats list their bytes in memory order; rows run bottom row
// first, as texture coordinates do (v = 0 is the bottom).
//
// RGBA4444 is a 2-byte container: the texel is the little-endian 16-bit value v of its two
// bytes, and sampling gives r = bits 12..15, g = 8..11, b = 4..7, a = 0..3 of v, each / 15.
// Raw 16-bit samples (depth in mm, VU pairs) are loaded into it byte for byte and read back
// whole with TextureSampler::LoadRaw16.
enum class TextureFormat {
    Alpha8,    // 1 byte: (0, 0, 0, a)
    R8,        // 1 byte: (r, 0, 0, 1)
    RG16,      // 2 bytes: (r, g, 0, 1)
    R16,       // 2 bytes, little-endian 16-bit: (r, 0, 0, 1)
    RGBA4444,  // 2 bytes, see above
    RGB24,     // 3 bytes: r, g, b (alpha 1)
    RGBA32,    // 4 bytes: r, g, b, a
    ARGB32,    // 4 bytes: a, r, g, b
    BGRA32,    // 4 bytes: b, g, r, a
};

enum class FilterMode { Point, Bilinear, Trilinear };  // no mipmaps: Trilinear acts as Bilinear
enum class TextureWrapMode { Repeat, Clamp, Mirror };

constexpr int BytesPerTexel(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8:
        case TextureFormat::R8: return 1;
        case TextureFormat::RG16:
        case TextureFormat::R16:
        case TextureFormat::RGBA4444: return 2;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32: return 4;
    }
    return 4;
}

// The enumerator's name ("RGBA4444"), and back; names are case-sensitive.
std::string_view TextureFormatName(TextureFormat f);
std::optional<TextureFormat> ParseTextureFormat(std::string_view name);

}  // namespace Engine
