#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/quillbex/RecordingPlayback.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The player streams of the scene components: "player_slam_stream", "player_plane_stream" and
// "player_mesh_stream" play a recorded folder of their stream ("slam", "plane", "mesh"; one
// channel, "slam_data", "plane_data" or the inline "mesh_data") written to "play_property", at
// the recorded pace. Each answers the settings its recording kept (the live kind's
// OfferRecording properties), read under the live stream's keys; until a recording is played
// they are refused (NotFound), which is how a manager's probe learns that the playback is not
// ready. Writes of those keys are accepted and dropped. Recordable again.
class ScenePlayerKind final : public StreamKind {
public:
    struct Answer {
        const char* key;       // property key
        const char* property;  // entry of the recording's properties answered under it
    };
    struct Config {
        std::string_view key;
        const char* stream;
        const char* channel;
        std::vector<Answer> answers;
    };

    static void Register(StreamKindRegistry& registry);

    explicit ScenePlayerKind(const Config& config);
    FrameContent ProduceFrame(const FrameRequest&) override { return playback_.Next(); }
    std::uint64_t FramePeriodNs() const override { return playback_.FramePeriodNs(30.0); }

private:
    RecordingPlayback playback_;
};

}  // namespace Platform::Quillbex
