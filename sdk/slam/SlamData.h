#pragma once

#include <cstdint>
#include <memory>

#include "sdk/core/ChannelData.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/quillbex/RawData.h"

namespace Vantrix::V0::Slam {

// The SLAM component's tracking status (one byte of the record).
enum class SlamStatus : std::uint8_t {
    Idle = 0,
    Initialising = 1,
    Tracking = 2,
    Lost = 3,
    LoadingMap = 4,
    NotStarted = 254,
};

// The channels of a SLAM frame, by position.
enum class ChannelIds : std::int32_t { Slam = 0 };

// One SLAM frame: the camera pose (engine units and axes, taken as delivered) and the status.
// Record: L bytes, the first L-1 read as whole little-endian float32 (position x, y, z, then
// rotation x, y, z, w; further values ignored), byte L-1 the status. Built on the framework's
// thread and never changed afterwards.
class SlamData : public ChannelData {
public:
    // Throws std::invalid_argument for a record of 1 to 28 bytes (fewer than seven values).
    explicit SlamData(const Quillbex::RawData& raw);

    // The pose; none when the record was empty.
    std::shared_ptr<const CameraPoseProperty> Data;
    // Idle when the record was empty.
    SlamStatus Status = SlamStatus::Idle;
};

}  // namespace Vantrix::V0::Slam
