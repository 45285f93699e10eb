#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/device/SimulatedDevice.h"

namespace kvar::device {

// Films one colour camera of the simulated phone as its camera app would: the pictures of the
// world from `fromSeconds` on, `frames` of them at `frameRate`, encoded as H.264 in an MP4
// file, with the CameraVideoSidecar beside it that lets the AR platform play the file back as
// that camera (the world, embedded from `scenarioText`, and the world time of every frame).
// Deterministic: the same world and options give the same bytes. Any thread; one recording at
// a time per recorder.
struct CameraVideoOptions {
    std::string camera = "0";
    int width = 640, height = 480;  // one of the camera's resolutions
    int frameRate = 30;
    double fromSeconds = 0;
    int frames = 90;
    int quality = 30;  // x264's constant rate factor: higher is smaller
};

class CameraVideoRecorder {
public:
    // Writes `videoPath` and its sidecar (each through a temporary file and a rename); false
    // with the reason when the camera, the size or the encoder is refused or a write fails.
    static bool Record(const SimulatedDevice& device, const std::string& scenarioText,
                       const CameraVideoOptions& options, const std::filesystem::path& videoPath,
                       std::string& error);
};

}  // namespace kvar::device
