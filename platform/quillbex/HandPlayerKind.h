#pragma once

#include <cstdint>
#include <string_view>

#include "platform/quillbex/RecordingPlayback.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The hand player stream "player_hand_stream": plays a recorded hand folder (stream "hand",
// channel "hand_data") written to "play_property". kVantrixHandRecognizeConfigKey answers the
// recorded configuration (refused until a recording holding one plays) and accepts writes, as
// does kVantrixHandCameraOrientationKey. Frames come at the recorded pace.
class HandPlayerKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "player_hand_stream";

    static void Register(StreamKindRegistry& registry);

    HandPlayerKind();
    FrameContent ProduceFrame(const FrameRequest&) override { return playback_.Next(); }
    std::uint64_t FramePeriodNs() const override { return playback_.FramePeriodNs(30.0); }

private:
    RecordingPlayback playback_;
};

}  // namespace Platform::Quillbex
