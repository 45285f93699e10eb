#include "sdk/quillbex/FrameProperties.h"

namespace Quillbex {

std::string FrameRateProperty::ToString() const {
    return std::string(Key()) + "(num=" + std::to_string(Num) + ", denom=" + std::to_string(Denom) +
           ")";
}

std::string ChannelInfo::ToString() const {
    return RawDataType.value_or("") + ": " + Description.value_or("");
}

std::string ChannelMaskProperty::ToString() const {
    std::string text = std::string(Key()) + "(";
    if (Channels) {
        for (std::size_t i = 0; i < Channels->size(); ++i) {
            if (i) text += ", ";
            text += std::to_string((*Channels)[i]);
        }
    }
    return text + ")";
}

}  // namespace Quillbex
