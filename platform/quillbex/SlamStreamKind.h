#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/SlamTrack.h"
#include "platform/quillbex/SceneDepthSource.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The SLAM stream "vantrix_slam_camera2_stream" of the simulated phone: every frame carries the
// 29-byte SLAM record (channel 0 "slam_data": position x, y, z and rotation x, y, z, w as
// little-endian float32, then the status byte) of the depth camera's pose along the scenario's
// phone track, in the engine's axes, with the SLAM model's noise and drift (SlamTrack). Status:
// Initialising for the start-up time, Tracking, Lost while the lens is covered or the ToF camera
// withholds its frame, Tracking again once it sees (relocalised). Frames come at the ToF
// camera's times.
// Properties (wire keys of the SDK's SLAM records): kVantrixSlamCameraPoseSourceKey
// {cameraPoseSource (one byte)}, kVantrixSlamDepthResolutionKey {matchToColor, depthWidth,
// depthHeight}, kVantrixSlamVocabularyFileKey, kVantrixSlamSaveMapKey and kVantrixSlamLoadMapKey
// {filePath}, kVantrixSlamSaveFrameKey {savePath} (read and write: kept and answered; no files
// are touched), kVantrixSlamProcessingTimeKey (read: the last frame's work in milliseconds).
// Recordable ("slam"; the recording keeps the pose source for its player).
class SlamStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_slam_camera2_stream";
    static constexpr const char* Channel = "slam_data";

    static void Register(StreamKindRegistry& registry);

    SlamStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override { return depth_.FramePeriodNs(); }

    // The SLAM record of one sample.
    static std::vector<std::uint8_t> Record(const kvar::device::SlamSample& sample);

private:
    void AddPath(const char* key, const char* field, std::string& value);

    SceneDepthSource depth_;
    kvar::device::SlamTrack track_;
    std::uint8_t cameraPoseSource_ = 0;
    bool matchToColor_ = true;
    std::int32_t depthWidth_ = 640, depthHeight_ = 480;
    std::string vocabulary_, saveMap_, loadMap_, saveFrame_;
    float processMs_ = 0;
};

}  // namespace Platform::Quillbex
