#pragma once

#include <cstdint>
#include <string>

#include "sdk/wire/RecordMacros.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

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

KVAR_PROPERTY(SkipFrameProperty, "skip_frame_property",
    ((std::int32_t, Rate, "rate", 0)),
    // "skip_frame_property(2)"
    std::string ToString() const;);

// The field that a frame holds.
enum class InterlaceField : std::int32_t { Top = 0, Bottom = 1 };
KVAR_ENUM_TEXT(InterlaceField, Top, Bottom)

// The order of the two fields.
enum class InterlaceOrder : std::int32_t { TopFirst = 0, BottomFirst = 1 };
KVAR_ENUM_TEXT(InterlaceOrder, TopFirst, BottomFirst)

KVAR_PROPERTY(InterlaceProperty, "interlace_property",
    ((InterlaceField, Field, "field", InterlaceField::Top)),
    // "interlace_property(Bottom)"
    std::string ToString() const;);

KVAR_PROPERTY(InterlaceInfoProperty, "interlace_info_property",
    ((InterlaceOrder, Order, "order", InterlaceOrder::TopFirst)),
    // "interlace_info_property(TopFirst)"
    std::string ToString() const;);

// One channel of a stream's frames; only inside ChannelInfoProperty.
KVAR_NESTED_RECORD(ChannelInfo,
    ((Text, RawDataType, "raw_data_type", ""),
     (Text, Description, "description", "")),
    // "depth_data: depth in millimetres"
    std::string ToString() const;);

// The channels that the stream's frames carry, by channel id.
KVAR_PROPERTY(ChannelInfoProperty, "channel_info_property",
    (((Dict<std::int64_t, Ref<ChannelInfo>>), Channels, "channels", std::in_place)),
    // "channel_info_property([0, depth_data: depth], [1, confidence_data: confidence])"
    std::string ToString() const;);

// The channel ids to deliver.
KVAR_PROPERTY(ChannelMaskProperty, "channel_mask_property",
    ((List<std::int64_t>, Channels, "channels", std::in_place)),
    // "channel_mask_property(0, 1)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
