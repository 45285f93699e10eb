#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "sdk/core/ChannelData.h"
#include "sdk/quillbex/RawData.h"

namespace Vantrix::V0::Plane {

// The channels of a plane frame, by position.
enum class ChannelIds : std::int32_t { Plane = 0 };

// One plane in the engine's units and axes: normal, centre in metres, radius in metres (0 or
// less: no plane for this configuration).
struct VariablesProperty {
    Engine::Vector3 normal;
    Engine::Vector3 center;
    float radius = 0;
};

// One plane frame: one plane per configuration of the framework's list, in list order. Record:
// little-endian float32, seven per plane (normal x, y, z; centre x, y, z and radius in
// millimetres, the framework's camera axes); the normal is reversed and both change to the
// engine's axes (y up). Built on the framework's thread and never changed afterwards.
class PlaneData : public ChannelData {
public:
    // Throws std::invalid_argument for a length that is not a multiple of 4.
    explicit PlaneData(const Quillbex::RawData& raw);

    std::vector<VariablesProperty> Data;
};

}  // namespace Vantrix::V0::Plane
