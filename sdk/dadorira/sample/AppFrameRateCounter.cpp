/*
 * Divides the frames counted by the time really summed, so 30 frames over 1.2 s give 25.
 */
#include "sdk/dadorira/sample/AppFrameRateCounter.h"

namespace Vantrix::V0::DaDorira::Sample {

bool AppFrameRateCounter::AddFrame(float seconds) {
    elapsed_ += seconds;
    ++frames_;
    if (elapsed_ < 1.0f) return false;
    frameRate_ = static_cast<float>(frames_) / elapsed_;
    elapsed_ = 0;
    frames_ = 0;
    return true;
}

}  // namespace Vantrix::V0::DaDorira::Sample
