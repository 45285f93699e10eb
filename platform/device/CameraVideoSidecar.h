#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileError.h"

namespace kvar::device {

// What a video of the simulated phone's camera carries beside its pictures, so that the AR
// platform can play it back as the camera it was: the world it was filmed in (the scenario,
// embedded whole, so that later edits of the scenario file cannot part the pictures from the
// people in them), which camera of that world's phone filmed, the picture size, the frame rate
// and the world time of every frame. The file sits beside the video, named as the video with
// ".json" appended (SidecarPathOf). Format:
//   {"format": "kvar.cameraVideo", "version": 1, "camera": "0", "width": 640, "height": 480,
//    "frameRate": 30, "frameTimesNs": [1500000000, ...], "scenario": {...}}
// Frame times are nanoseconds of scenario time, strictly increasing; frame i of the video is
// shown at i / frameRate seconds of the video. Pure; any thread.
struct CameraVideoSidecar {
    static constexpr const char* kFormat = "kvar.cameraVideo";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxFrames = 100000;
    static constexpr int kMaxSide = 8192;

    std::string camera;
    int width = 0, height = 0;
    int frameRate = 30;
    std::vector<std::int64_t> frameTimesNs;
    std::string scenarioText;  // the scenario's JSON

    // The sidecar of a video file (host or phone path).
    static std::string SidecarPathOf(const std::string& videoPath);

    // Checks every field (the embedded scenario with the scenario loader's checks, its fields
    // named below "scenario."); nothing and `error` (file, field, reason) on the first fault.
    static std::optional<CameraVideoSidecar> Parse(std::string_view text, const std::string& fileName,
                                                   Engine::FileError& error);
    // The file's text; the scenario text must be a JSON object (a scenario file's text).
    std::string ToText() const;
};

}  // namespace kvar::device
