#pragma once

#include <cstdint>
#include <string>

#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"

// The framework's records of an image stream's picture: size, stride and pixel format, and
// the YCbCr colour space.
namespace Quillbex {

using Vantrix::V0::Wire::Text;

// The YCbCr matrix of the picture, after the ITU-R recommendations of the same numbers.
enum class YCbCrEncoding : std::int32_t {
    Undefined = 0,
    BT601 = 1,
    BT709 = 2,
    BT2020 = 3,
    BT2100 = 4,
};

// The code range of the samples.
enum class YCbCrQuantization : std::int32_t {
    Undefined = 0,
    FullRange = 1,
    LimitedRange = 2,
    SuperWhite = 3,
};

// The member's name, or the number of a value that is no member.
std::string ToString(YCbCrEncoding value);
std::string ToString(YCbCrQuantization value);

// clang-format off
KVAR_PROPERTY(ImageProperty, "image_property",
    ((std::int32_t, Width, "width", 0),
     (std::int32_t, Height, "height", 0),
     (std::int32_t, StrideBytes, "stride_bytes", 0),
     (Text, PixelFormat, "pixel_format", "")),
    // "image_property(640x480, StrideBytes=1280, PixelFormat=nv21)"
    std::string ToString() const;);

KVAR_PROPERTY(ColorSpaceProperty, "color_space_property",
    ((YCbCrEncoding, Encoding, "encoding", YCbCrEncoding::Undefined),
     (YCbCrQuantization, Quantization, "quantization", YCbCrQuantization::Undefined)),
    // "color_space_property(encoding=BT709, quantization=LimitedRange)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
