#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/PhoneModelTypes.h"
#include "platform/quillbex/PropertyRequest.h"
#include "platform/quillbex/ReplyWriter.h"

namespace Platform::Quillbex {

// One camera configuration of the ToF stream in the SDK's wire form (the 12 fields of its
// configuration record, intrinsics nested): from the phone model, from a written record, from
// a recording's properties; written as the map the SDK decodes.
struct TofConfigurationRecord {
    bool isCalibrated = false;
    std::int32_t uid = 0;
    std::int32_t width = 0, height = 0;
    std::string cameraId, colorCameraId;
    float frameRate = 0, unambiguousRange = 0;
    std::int32_t lensFacing = 0;
    // fx, fy, cx, cy (pixels), k1, k2, k3, p1, p2.
    std::array<float, 9> intrinsics{};
    std::string name;
    bool isDepthPrivate = false;

    static TofConfigurationRecord From(const kvar::device::TofConfiguration& configuration);
    // Absent fields stay at their zero values; a field of the wrong kind is refused
    // (FrameworkError, InvalidArgument).
    static TofConfigurationRecord From(const PropertyRequest& value);
    // The same from JSON (a recording's "configuration"); a value of the wrong kind or out of
    // range throws Engine::JsonFieldError naming it ("configuration.width: ...").
    static TofConfigurationRecord FromJson(const nlohmann::json& value);
    nlohmann::json ToJson() const;

    void Write(ReplyWriter& reply) const;
    // The nine intrinsics as their nested map.
    void WriteIntrinsics(ReplyWriter& reply) const;
};

}  // namespace Platform::Quillbex
