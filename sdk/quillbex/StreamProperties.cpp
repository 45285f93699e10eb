#include "sdk/quillbex/StreamProperties.h"

#include "sdk/wire/Serializer.h"
#include "sdk/quillbex/RecordText.h"

namespace Quillbex {

std::string PlayModeProperty::ToString() const {
    const auto& serializer = Vantrix::V0::Serializer::Instance();
    return serializer.ConvertToJson(serializer.Pack(*this));
}

std::string PlayProperty::ToString() const {
    const auto& serializer = Vantrix::V0::Serializer::Instance();
    return serializer.ConvertToJson(serializer.Pack(*this));
}

std::string StreamKeyProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), StreamKey);
}

std::string StreamTypeProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), Type);
}

std::string StreamStateProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), State);
}

std::string VersionProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), Version);
}

std::string CurrentFrameNumProperty::ToString() const {
    return RecordText::Format("{0}(arrived={1}, received={2})", Key(), ArrivedNumber,
                              ReceivedNumber);
}

std::string FrameBufferingProperty::ToString() const {
    return RecordText::Format("{0}({1}, num={2}, {3})", Key(), Buffering, Num, Format);
}

std::string RecordProperty::ToString() const {
    return RecordText::Format("{0}(enabled={1}, {2}, {3}, num={4})", Key(), Enabled, Path,
                              RecordText::JoinEntries(Formats), BufferNum);
}

std::string RecorderListProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), RecordText::Join(Formats));
}

std::string UserDataProperty::ToString() const {
    return RecordText::Format("{0}(length={1})", Key(), Data ? Data->size() : 0);
}

}  // namespace Quillbex
