#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/RecordMacros.h"
#include "sdk/core/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"

// The framework's records of a stream's timing and channels.
namespace Quillbex {

using Vantrix::V0::Wire::Dict;
using Vantrix::V0::Wire::List;
using Vantrix::V0::Wire::Ref;
using Vantrix::V0::Wire::Text;

// clang-format off
// Frames per second as the fraction Num / Denom; both 0 when new (the framework decides what
// a zero denominator means).
KVAR_PROPERTY(FrameRateProperty, "frame_rate_property",
    ((std::int32_t, Num, "num", 0),
     (std::int32_t, Denom, "denom", 0)),
    // "frame_rate_property(num=30, denom=1)"
    std::string ToString() const;);

// One channel of a stream's frames; only inside ChannelInfoProperty.
KVAR_NESTED_RECORD(ChannelInfo,
    ((Text, RawDataType, "raw_data_type", ""),
     (Text, Description, "description", "")),
    // "depth_data: depth in millimetres"
    std::string ToString() const;);

// The channels that the stream's frames carry, by channel id.
KVAR_PROPERTY(ChannelInfoProperty, "channel_info_property",
    (((Dict<std::int64_t, Ref<ChannelInfo>>), Channels, "channels", std::in_place)));

// The channel ids to deliver.
KVAR_PROPERTY(ChannelMaskProperty, "channel_mask_property",
    ((List<std::int64_t>, Channels, "channels", std::in_place)),
    // "channel_mask_property(0, 1)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
