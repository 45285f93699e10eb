#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/wire/RecordMacros.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The framework's records of buffering, recording and playback of a stream.
namespace Quillbex {

using Vantrix::V0::Wire::Bytes;
using Vantrix::V0::Wire::Dict;
using Vantrix::V0::Wire::List;
using Vantrix::V0::Wire::Ref;
using Vantrix::V0::Wire::Text;

enum class Buffering : std::int32_t { Default = -1, Off = 0, On = 1 };
KVAR_ENUM_TEXT(Buffering, Default, Off, On)
enum class BufferingFormat : std::int32_t { Default = -1, Discard = 0, Overwrite = 1 };
KVAR_ENUM_TEXT(BufferingFormat, Default, Discard, Overwrite)
enum class PlaySpeed : std::int32_t { BasedOnFramerate = 0, BestEffort = 1 };
KVAR_ENUM_TEXT(PlaySpeed, BasedOnFramerate, BestEffort)
enum class StreamState : std::int32_t { Undefined = 0, Ready = 1, Running = 2 };
KVAR_ENUM_TEXT(StreamState, Undefined, Ready, Running)

KVAR_PROPERTY(StreamKeyProperty, "stream_key_property",
    ((Text, StreamKey, "stream_key", "")),
    // "stream_key_property(vantrix_tof_camera2_stream)"
    std::string ToString() const;);

KVAR_PROPERTY(StreamTypeProperty, "stream_type_property",
    ((Text, Type, "type", "")),
    // "stream_type_property(depth)"
    std::string ToString() const;);

KVAR_PROPERTY(StreamStateProperty, "stream_state_property",
    ((StreamState, State, "state", StreamState::Undefined)),
    // "stream_state_property(Running)"
    std::string ToString() const;);

KVAR_PROPERTY(VersionProperty, "version_property",
    ((Text, Version, "version", "")),
    // "version_property(1.2.0)"
    std::string ToString() const;);

KVAR_PROPERTY(CurrentFrameNumProperty, "current_frame_num_property",
    ((std::int32_t, ArrivedNumber, "arrived_number", 0),
     (std::int32_t, ReceivedNumber, "received_number", 0)),
    // "current_frame_num_property(arrived=120, received=118)"
    std::string ToString() const;);

// clang-format off
KVAR_PROPERTY(FrameBufferingProperty, "frame_buffering_property",
    ((::Quillbex::Buffering, Buffering, "buffering", ::Quillbex::Buffering::Default),
     (std::int32_t, Num, "num", -1),
     (BufferingFormat, Format, "format", BufferingFormat::Default)),
    static constexpr std::int32_t BufferNumDefault = -1;
    static constexpr std::int32_t BufferNumUnlimited = 0;
    // "frame_buffering_property(On, num=4, Overwrite)"
    std::string ToString() const;);

KVAR_PROPERTY(RecordProperty, "record_property",
    ((bool, Enabled, "enabled", false),
     (Text, Path, "path", ""),
     ((Dict<std::int64_t, Text>), Formats, "formats", std::in_place),
     (std::int32_t, BufferNum, "buffer_num", 0)),
    // "record_property(enabled=True, /sdcard/rec, [0, raw], num=0)"
    std::string ToString() const;);

KVAR_PROPERTY(RecorderListProperty, "recorder_list_property",
    ((List<Text>, Formats, "formats", std::in_place)),
    // "recorder_list_property(raw, mp4)"
    std::string ToString() const;);

KVAR_PROPERTY(UserDataProperty, "user_data_property",
    ((Bytes, Data, "data", std::in_place)),
    // "user_data_property(length=16)"
    std::string ToString() const;);

KVAR_PROPERTY(PlayModeProperty, "play_mode_property",
    ((bool, Repeat, "repeat", false)),
    // The record's map as JSON text: {"repeat":false}
    std::string ToString() const;);

// The playback of a recording. A new one already holds its PlayModeProperty, so a caller sets
// Mode->Repeat directly.
KVAR_PROPERTY(PlayProperty, "play_property",
    ((Text, TargetDirectory, "target_directory", ""),
     (std::int32_t, StartOffset, "start_offset", 0),
     (std::int32_t, Count, "count", 0),
     (PlaySpeed, Speed, "speed", PlaySpeed::BasedOnFramerate),
     (Ref<PlayModeProperty>, Mode, "mode", std::make_shared<PlayModeProperty>())),
    // The record's map as JSON text, the mode as a nested object.
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
