#pragma once

#include <cstdint>

namespace Vantrix::V0::Tof {

// The channels of a ToF frame, by their position in the frame's channel list.
enum class ChannelIds : std::int32_t { Depth = 0, Confidence = 1, PointCloud = 2 };

}  // namespace Vantrix::V0::Tof
