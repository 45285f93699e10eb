#pragma once

#include <string_view>

namespace Vantrix::V0::Color {

// Raw data type names of the colour stream's picture channel. Only NV21, BGRA and RGB frames
// reach the textures.
struct ColorRawDataType {
    static constexpr std::string_view BGRA = "BGRA";
    static constexpr std::string_view NV21 = "NV21";
    static constexpr std::string_view YUV420p = "YUV420p";
    static constexpr std::string_view BGR = "BGR";
    static constexpr std::string_view RGB = "RGB";
};

}  // namespace Vantrix::V0::Color
