#include "sdk/quillbex/FrameProperties.h"

#include "sdk/quillbex/RecordText.h"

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

std::string ChannelInfoProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), RecordText::JoinEntries(Channels));
}

std::string SkipFrameProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), Rate);
}

std::string InterlaceProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), Field);
}

std::string InterlaceInfoProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), Order);
}

}  // namespace Quillbex
