#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/HandRecognizer.h"
#include "platform/quillbex/TofFeed.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/quillbex/HandRecognizeConfig.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The hand recogniser's streams of the simulated phone, one per build of the recogniser:
// "vantrix_hand_camera2_tflite_stream" and "vantrix_hand_camera2_SNPE_stream". The SNPE build
// opens only on a phone model that runs it (PhoneModel::HandLibraries) and when the scenario
// does not turn it off (device.snpe); otherwise the open fails with NotFound.
//
// The recogniser works on the framework's ToF frames: while a ToF feed runs (TofFeed: a started
// ToF stream or an outside source's function stream) every ToF frame yields one hand frame,
// timed and withheld as the ToF frame is (plus the scenario's hand faults); without a feed no
// hand frame comes. Channel 0 "hand_data" holds the 584-byte record (HandRecord) of the
// scenario's hands as the ToF camera of the feed's configuration sees them (for an outside
// source's function stream, the phone's AR depth camera of the feed's size).
// Properties:
//   kVantrixHandRecognizeConfigKey      read and write (HandRecognizeConfig); the picture size
//                                       and fields of view are the ToF camera's
//   kVantrixHandCameraOrientationKey    read and write {cameraOrientation}
//   frame_rate_property                 write (accepted; the ToF frames set the pace)
class HandStreamKind final : public StreamKind {
public:
    static constexpr std::string_view TfliteKey = "vantrix_hand_camera2_tflite_stream";
    static constexpr std::string_view SnpeKey = "vantrix_hand_camera2_SNPE_stream";
    static constexpr const char* Channel = "hand_data";

    static void Register(StreamKindRegistry& registry);

    explicit HandStreamKind(std::string_view key);
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override;

private:
    // The recogniser for the feed's ToF configuration, or for an outside source's depth (the
    // external-function configuration) of the feed's size (made again when either changes).
    const kvar::device::HandRecognizer& Recognizer(const TofFeed::State& feed);
    void FillCameraFields(std::int32_t uid);
    void FillCameraFields(const kvar::device::CameraModel& camera);

    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    HandRecognizeConfig config_;
    std::int64_t cameraOrientation_ = 0;
    std::unique_ptr<kvar::device::HandRecognizer> recognizer_;
    std::int32_t recognizerUid_ = -1;
    std::int32_t recognizerWidth_ = 0, recognizerHeight_ = 0;
};

}  // namespace Platform::Quillbex
