#pragma once

#include <cstdint>

namespace Vantrix::V0 {

// How the last start of a camera stream went.
enum class StartOutcome : std::int32_t { None = 0, Starting = 1, Started = 2, Failed = 3 };

// The last start outcome of the ToF and of the colour stream, beside the core manager's
// TofStarted and ColorStarted flags (which only tell success). A start that waits for the
// other camera in the device's start order gives up when the other's start has ended without
// success, instead of waiting for ever. The managers set these; main thread only.
class StreamStartStatus {
public:
    static StartOutcome Tof() { return tof_; }
    static void Tof(StartOutcome outcome) { tof_ = outcome; }
    static StartOutcome Color() { return color_; }
    static void Color(StartOutcome outcome) { color_ = outcome; }

private:
    static inline StartOutcome tof_ = StartOutcome::None;
    static inline StartOutcome color_ = StartOutcome::None;
};

}  // namespace Vantrix::V0
