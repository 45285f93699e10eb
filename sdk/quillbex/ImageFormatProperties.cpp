#include "sdk/quillbex/ImageFormatProperties.h"

namespace Quillbex {

std::string ToString(YCbCrEncoding value) {
    switch (value) {
        case YCbCrEncoding::Undefined:
            return "Undefined";
        case YCbCrEncoding::BT601:
            return "BT601";
        case YCbCrEncoding::BT709:
            return "BT709";
        case YCbCrEncoding::BT2020:
            return "BT2020";
        case YCbCrEncoding::BT2100:
            return "BT2100";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(YCbCrQuantization value) {
    switch (value) {
        case YCbCrQuantization::Undefined:
            return "Undefined";
        case YCbCrQuantization::FullRange:
            return "FullRange";
        case YCbCrQuantization::LimitedRange:
            return "LimitedRange";
        case YCbCrQuantization::SuperWhite:
            return "SuperWhite";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string ImageProperty::ToString() const {
    return std::string(Key()) + "(" + std::to_string(Width) + "x" + std::to_string(Height) +
           ", StrideBytes=" + std::to_string(StrideBytes) +
           ", PixelFormat=" + PixelFormat.value_or("") + ")";
}

std::string ColorSpaceProperty::ToString() const {
    return std::string(Key()) + "(encoding=" + Quillbex::ToString(Encoding) +
           ", quantization=" + Quillbex::ToString(Quantization) + ")";
}

}  // namespace Quillbex
