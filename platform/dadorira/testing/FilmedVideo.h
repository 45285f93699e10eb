#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "platform/device/CameraVideoRecorder.h"
#include "platform/device/ScenarioLoader.h"
#include "platform/device/SimulatedDevice.h"

namespace Platform::DaDorira::Testing {

// The world a test films: a person walking across the picture of a KD-3100, facing it.
inline constexpr const char* kFilmedWorld = R"({"version": 1, "seed": 5, "device": {"model": "KD-3100"},
  "room": {"min": [-3, 0, -5], "max": [3, 2.7, 2]},
  "people": [{"name": "walker", "height": 1.74, "shirt": [196, 64, 52], "track": [
    {"t": 0, "position": [-0.6, -1.9], "heading": 180}, {"t": 2, "position": [0.6, -1.9], "heading": 180}]}],
  "phone": {"track": [{"t": 0, "position": [0, 1.15, 1.2], "look_at": [0, 0.95, -1.9], "roll": 90}]}})";
// The same room with nobody in it: where the phone is while it plays the film.
inline constexpr const char* kEmptyWorld = R"({"version": 1, "seed": 5, "device": {"model": "KD-3100"},
  "room": {"min": [-3, 0, -5], "max": [3, 2.7, 2]},
  "phone": {"track": [{"t": 0, "position": [0, 1.15, 1.2], "look_at": [0, 0.95, -1.9], "roll": 90}]}})";

inline std::shared_ptr<kvar::device::SimulatedDevice> DeviceOf(const char* scenarioText) {
    kvar::device::ScenarioError error;
    auto scenario = kvar::device::ScenarioLoader::LoadText(scenarioText, "test", error);
    const auto* model = scenario ? kvar::device::PhoneModel::FindBuiltin(scenario->model) : nullptr;
    if (!model) return nullptr;
    return std::make_shared<kvar::device::SimulatedDevice>(std::move(*scenario), *model);
}

// Films kFilmedWorld's camera 0 at 640 x 480 and 30 frames a second from `fromSeconds` into the
// phone path `video` (its folder made) with its sidecar; false with the reason on a failure.
inline bool FilmTo(const std::string& video, double fromSeconds, int frames, std::string& error) {
    Engine::DeviceFiles::CreateDirectory(video.substr(0, video.rfind('/')));
    kvar::device::CameraVideoOptions options;
    options.fromSeconds = fromSeconds;
    options.frames = frames;
    const auto host = Engine::DeviceStorage::Resolve(video);
    return host && kvar::device::CameraVideoRecorder::Record(*DeviceOf(kFilmedWorld), kFilmedWorld, options, *host,
                                                             error);
}

}  // namespace Platform::DaDorira::Testing
