#pragma once

#include <cstdint>
#include <string_view>

#include "platform/quillbex/RecordingPlayback.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The ToF player stream "player_tof_stream": plays a recorded ToF folder (RecordingPlayback;
// stream "tof", channels "depth_data", "confidence_data", "point_cloud_data") written to
// "play_property". The recording's properties hold "configuration", the recorded camera
// configuration in the SDK's field names; until a recording with one is played, reading it
// (kVantrixTofCamera2CurrentConfigurationKey, ...Configurations, ...IntrinsicParameters) is
// refused. kVantrixTofProcessTargetsKey and kVantrixTofCamera2SharedStreamsKey are accepted.
// Frames come at the recorded pace.
class TofPlayerKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "player_tof_stream";

    static void Register(StreamKindRegistry& registry);

    TofPlayerKind();
    FrameContent ProduceFrame(const FrameRequest&) override { return playback_.Next(); }
    std::uint64_t FramePeriodNs() const override { return playback_.FramePeriodNs(30.0); }

private:
    RecordingPlayback playback_;
};

}  // namespace Platform::Quillbex
