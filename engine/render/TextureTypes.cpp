/*
 * Converts texel formats to names and back by linear search of one shared table, so the two
 * directions agree.
 */
#include "engine/render/TextureTypes.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// A format without a row here is named "Unknown" and cannot be parsed.
constexpr std::array<std::pair<TextureFormat, std::string_view>, 9> kNames = {{
    {TextureFormat::Alpha8, "Alpha8"},
    {TextureFormat::R8, "R8"},
    {TextureFormat::RG16, "RG16"},
    {TextureFormat::R16, "R16"},
    {TextureFormat::RGBA4444, "RGBA4444"},
    {TextureFormat::RGB24, "RGB24"},
    {TextureFormat::RGBA32, "RGBA32"},
    {TextureFormat::ARGB32, "ARGB32"},
    {TextureFormat::BGRA32, "BGRA32"},
}};

}  // namespace

std::string_view TextureFormatName(TextureFormat f) {
    for (const auto& [format, name] : kNames)
        if (format == f) return name;
    return "Unknown";
}

std::optional<TextureFormat> ParseTextureFormat(std::string_view name) {
    for (const auto& [format, n] : kNames)
        if (n == name) return format;
    // "Unknown" has no row either, so that fallback name does not convert back to a format.
    return std::nullopt;
}

}  // namespace Engine
