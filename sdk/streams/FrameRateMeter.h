#pragma once

#include <atomic>
#include <cstdint>

namespace Vantrix::V0 {

// A stream manager's measured frame rate: frames are counted on the framework's thread and
// turned into frames per second on the main thread once at least a second of unscaled time
// has gone by.
class FrameRateMeter {
public:
    // Any thread: one more frame.
    void Count() { frameCount_.fetch_add(1, std::memory_order_relaxed); }
    // Main thread, once per engine frame, with the frame's unscaled length in seconds.
    void Measure(float unscaledDeltaTime) {
        fromFpsMeasured_ += unscaledDeltaTime;
        if (fromFpsMeasured_ < 1.0f) return;
        // Taken and reset in one step, so a frame counted meanwhile is not lost.
        const std::int32_t frames = frameCount_.exchange(0, std::memory_order_relaxed);
        frameRate_ = static_cast<float>(frames) / fromFpsMeasured_;
        fromFpsMeasured_ = 0.0f;
    }
    // Frames per second of the last measurement; 0 before the first second.
    float FrameRate() const { return frameRate_; }
    std::int32_t FrameCount() const { return frameCount_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> frameCount_{0};
    float fromFpsMeasured_ = 0.0f;
    float frameRate_ = 0.0f;
};

}  // namespace Vantrix::V0
