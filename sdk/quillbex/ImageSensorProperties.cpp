#include "sdk/quillbex/ImageSensorProperties.h"

#include "sdk/quillbex/RecordText.h"

namespace Quillbex {

std::string LensProperty::ToString() const {
    return RecordText::Format("{0}(horizontal={1}, vertical={2})", Key(), HorizontalFov,
                              VerticalFov);
}

std::string PresetProperty::ToString() const { return RecordText::Format("{0}({1})", Key(), Id); }

std::string PresetListProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), RecordText::JoinEntries(Presets));
}

}  // namespace Quillbex
