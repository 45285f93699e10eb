#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <msgpack.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/SimulatedDevice.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"
#include "platform/quillbex/TofConfigurationRecord.h"

namespace Platform::Quillbex {

// The ToF camera stream "vantrix_tof_camera2_stream" of the simulated phone (DeviceAccess).
// Its configurations are the phone model's; the current one starts as the model's default.
// Properties (wire keys of the SDK's ToF records):
//   kVantrixTofCamera2CurrentConfigurationKey   read; a write selects a model configuration by
//                                               its uid, or (a special uid) takes the record
//   kVantrixTofCamera2DefaultConfigurationKey   read
//   kVantrixTofCamera2ConfigurationsKey         read: {configurations: [...]}
//   kVantrixTofCamera2SetConfigurationIdKey     write {uid}; an unknown uid is refused
//   kVantrixTofCamera2IntrinsicParametersKey    read and write (the current configuration's)
//   kVantrixTofProcessTargetsKey                read and write
//   kVantrixTofCamera2FrameRateKey              read and write {desiredFrameRate}
//   kVantrixTofCamera2FrameRateRangeKey         read
//   kVantrixTofPointCloudKey                    read {width, height, pixel_format}
//   kVantrixTofCamera2SharedStreamsKey          write
//   kVantrixTofCalibrationSettingsKey           read (the model's, colour camera at its
//                                               reference size, until one is written) and write
//   kVantrixTofFunctionStreamParametersKey      write: an outside source's function stream
//   kVantrixTofFunctionStreamCallbackKey        write
// Frames: channels 0 "depth_data", 1 "confidence_data", 2 "point_cloud_data", rendered from the
// world at the configuration's frame rate (or the desired one when lower), frame n stamped at
// scenario time n / rate with the scenario's faults applied (stalled and dropped frames are
// not delivered, wrong-size frames come at their fault's size). With the external-function
// configuration (uid -9997) and a function stream set up, each frame's depth is pulled from the
// outside source's callback instead (nothing is delivered when it has none); with
// useExternalFunctionCallback the source signals each new frame by writing
// kVantrixTofFunctionStreamCallbackKey, and a frame is pulled only after a signal (signals
// between two frames count once). With isDepthSixteen the samples are split into depth (the low
// 13 bits) and confidence (the top 3, scaled to the amplitude range). The function-stream parameters cannot change while the
// stream runs (refused with InvalidOperation). The other special configurations deliver
// nothing on the live stream. A phone without its own ToF camera has no configurations: only
// the special ones can be chosen.
class TofStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_tof_camera2_stream";

    static void Register(StreamKindRegistry& registry);

    TofStreamKind();
    ~TofStreamKind() override;
    // A started stream feeds the framework's hand recogniser (TofFeed).
    void Start() override;
    void Stop() override;
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override;

private:
    // Function stream of an outside source: the callback's native address and the frame size.
    struct FunctionStream {
        std::int64_t functionPointer = 0;
        bool useExternalFunctionStream = false;
        bool useExternalFunctionCallback = false;
        bool isDepthSixteen = false;  // the samples are DEPTH16: 13 bits of mm, 3 of confidence
        std::int32_t width = 0, height = 0;
        float fx = 0, fy = 0, cx = 0, cy = 0;
    };

    void Select(const TofConfigurationRecord& record);
    double Rate() const;
    FrameContent RenderFrame(const FrameRequest& request);
    FrameContent PullExternalFrame(const FrameRequest& request);
    void WriteCalibration(ReplyWriter& reply) const;

    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    std::vector<TofConfigurationRecord> configurations_;
    TofConfigurationRecord default_;
    TofConfigurationRecord current_;
    bool currentIsModel_ = true;
    bool depth_ = true, confidence_ = true, pointCloud_ = true;
    float desiredFrameRate_ = 0;
    std::optional<msgpack::object_handle> calibration_;
    FunctionStream function_;
    bool running_ = false;
    bool signalled_ = false;  // the source announced a frame not pulled yet
    std::unique_ptr<kvar::device::TofRenderer> renderer_;
    kvar::device::TofFrame frame_;
    bool feeding_ = false;
};

}  // namespace Platform::Quillbex
