#pragma once

#include <cstdint>

namespace Vantrix::V0::Tof {

// Configuration ids that are no entry of the stream's list: a configuration with one of them
// is written to the stream whole; every other one is selected by its id.
enum class DepthConfigSpecialUIDs : std::int32_t {
    RecordingPlayback = -9999,
    LoopedRecordingPlayback = -9998,
    ExternalFunction = -9997,
};

}  // namespace Vantrix::V0::Tof
