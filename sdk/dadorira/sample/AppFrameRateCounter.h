#pragma once

namespace Vantrix::V0::DaDorira::Sample {

// The app's own frames per second: frame durations are summed, and once the sum reaches one
// second the rate is taken as frames counted over that sum and both start again. Main thread.
class AppFrameRateCounter {
public:
    // One frame of `seconds` (scaled time). True when this frame gave a new rate.
    bool AddFrame(float seconds);
    // 0 until the first second has passed.
    float FrameRate() const { return frameRate_; }

private:
    float elapsed_ = 0;
    int frames_ = 0;
    float frameRate_ = 0;
};

}  // namespace Vantrix::V0::DaDorira::Sample
