#pragma once

#include <cstdint>
#include <string_view>

#include "platform/quillbex/RecordingPlayback.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The colour player stream "player_color_stream": plays a recorded colour folder
// (RecordingPlayback; stream "color", one channel of type "NV21", "BGRA", "BGR" or "RGB")
// written to "play_property". The recording's properties hold "resolution" ({width, height,
// cameraId, lensFacing}) and "format" ("YUV420", "BGRA", "BGR" or "RGB"); until a recording with
// them is played, reading kVantrixColorResolutionKey or kVantrixColorFormatConvertKey is refused.
// Frames come at the recorded pace.
class ColorPlayerKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "player_color_stream";

    static void Register(StreamKindRegistry& registry);

    ColorPlayerKind();
    FrameContent ProduceFrame(const FrameRequest&) override { return playback_.Next(); }
    std::uint64_t FramePeriodNs() const override { return playback_.FramePeriodNs(30.0); }

private:
    RecordingPlayback playback_;
};

}  // namespace Platform::Quillbex
