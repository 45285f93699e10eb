#pragma once

#include <cstdint>
#include <vector>

#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// One frame to deliver: its number, its time stamp, and whether a size fault hits it.
struct FrameTick {
    int64_t number = 0;
    int64_t timestampNs = 0;
    bool wrongSize = false;
    int faultWidth = 0, faultHeight = 0;  // the fault's size; 0 x 0: half the stream's size

    // The size to deliver this frame at, for a stream of streamWidth x streamHeight.
    void DeliverySize(int streamWidth, int streamHeight, int& width, int& height) const {
        width = streamWidth;
        height = streamHeight;
        if (!wrongSize) return;
        width = faultWidth > 0 ? faultWidth : (streamWidth / 4) * 2;
        height = faultHeight > 0 ? faultHeight : (streamHeight / 4) * 2;
    }
    bool operator==(const FrameTick&) const = default;
};

// When the frames of a stream are due: frame n of a stream at f frames per second has the time
// stamp round(n * 1e9 / f) ns of scenario time. The scenario's faults for the stream are applied:
// a stall withholds every frame stamped inside its window, a drop withholds the frames it
// selects, a wrong-size fault marks them with the size to deliver. Frame numbers keep counting
// through withheld frames. Plain value, thread-safe to query.
class FrameSchedule {
public:
    FrameSchedule(double frameRate, StreamKind stream, const std::vector<Fault>& faults,
                  uint64_t seed);

    double FrameRate() const { return frameRate_; }
    int64_t TimestampOf(int64_t frame) const;

    // Frames stamped in (afterNs, untilNs] that are delivered, in order. A headless run that
    // asks at every engine step with the previous step's time gets every frame exactly once.
    std::vector<FrameTick> Due(int64_t afterNs, int64_t untilNs) const;
    // Whether frame n is delivered; `tick` receives its time stamp and size fault.
    bool Delivered(int64_t frame, FrameTick* tick = nullptr) const;

private:
    bool Selects(const Fault& f, int64_t frame, int64_t timestampNs) const;

    double frameRate_;
    StreamKind stream_;
    std::vector<Fault> faults_;
    uint64_t seed_;
};

}  // namespace kvar::device
