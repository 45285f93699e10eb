#pragma once

#include <msgpack.hpp>
#include <optional>
#include <string_view>

#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The core stream "vantrix_stream" of the simulated phone. It delivers no frames; it keeps what
// the SDK's core manager writes and answers it back:
//   "kVantrixDeviceCapabilityKey"   the device capability record, stored whole and echoed
//                                   (at most 16,192 bytes; larger is refused)
//   "kVantrixRuntimeSettingsKey"    runMode
//   "kVantrixDeviceOrientationsKey" deviceOrientation, screenOrientation (echoed)
//   "kVantrixCameraPoseKey"         position {x,y,z}, rotation {x,y,z,w}
class CoreStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_stream";
    static constexpr std::size_t MaxCapabilityBytes = 16192;

    static void Register(StreamKindRegistry& registry);

    CoreStreamKind();
    FrameContent ProduceFrame(const FrameRequest&) override { return {}; }

private:
    std::optional<msgpack::object_handle> capability_;
    std::int64_t runMode_ = 0;
    std::int64_t deviceOrientation_ = 0;
    std::int64_t screenOrientation_ = 0;
    float position_[3] = {0, 0, 0};
    float rotation_[4] = {0, 0, 0, 1};
};

}  // namespace Platform::Quillbex
