#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/quillbex/SceneDepthSource.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The plane stream "vantrix_plane_camera2_stream" of the simulated phone. It holds the list of
// algorithm configurations (at most 8 seed regions of the depth picture) and every frame
// (channel 0 "plane_data") carries one group of seven little-endian float32 per configuration,
// in list order: the normal (unit, away from the camera), the centre in millimetres and the
// radius in millimetres, in the depth camera's axes (x right, y down, z forward), from a
// least-squares plane fit around the configuration's seed pixel in the current depth frame
// (FitPlane); a radius of 0 says no plane. Properties (wire keys of the SDK's plane records):
//   kVantrixPlaneAlgorithmConfigKey   write: appends one configuration (while fewer than 8),
//                                     else sets the last; read: the last one (zeros without)
//   kVantrixPlaneAlgorithmConfigsKey  read {configurations}; write replaces the list (more than
//                                     8 are refused)
//   kVantrixPlaneDetectIntervalKey    {intervalFrames}: fit every n-th frame, repeating the
//                                     last planes between
// Frames come at the ToF camera's times; a withheld ToF frame gives no plane frame. Recordable
// ("plane"; the recording keeps the configurations for its player).
class PlaneStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_plane_camera2_stream";
    static constexpr const char* Channel = "plane_data";
    static constexpr std::size_t MaxConfigurations = 8;

    struct Configuration {
        std::int32_t width = 0, height = 0, posx = 0, posy = 0;
        float minSize = 0;
        std::int32_t interval = 0, ksize = 0;
        float planeThreshold = 0;
    };

    static void Register(StreamKindRegistry& registry);

    PlaneStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override { return depth_.FramePeriodNs(); }

private:
    static Configuration Read(const msgpack::object& map);
    static void Write(const Configuration& c, ReplyWriter& reply);
    nlohmann::json ConfigurationsJson() const;

    SceneDepthSource depth_;
    std::vector<Configuration> configurations_;
    std::int32_t intervalFrames_ = 0;
    std::vector<float> last_;
    std::int64_t lastFitFrame_ = 0;
    std::vector<std::int16_t> samples_;
};

}  // namespace Platform::Quillbex
