#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sdk/hand/Pose.h"
#include "sdk/hand/RingBuffer.h"

namespace Vantrix::V0::Hand {

// The working set of one gesture estimation: the poses sampled from a ring buffer's rows,
// normalised against the first of them.
class GestureFrameData {
public:
    static constexpr int RingBufferSize = 60;
    static constexpr int JointArraySize = 43;
    static constexpr int RB_PoseIndex = 42;
    static constexpr int MaxFramePerGesture = 10;
    static constexpr int MaxFrames = 60;

    explicit GestureFrameData(std::int32_t framesPerSec = 30) : FramesPerSec(framesPerSec) {}

    std::int32_t FramesPerSec;
    std::array<Pose, MaxFramePerGesture> WorkDataPool{};

    // The sampling step: 3 when FramesPerSec / framesPerGesture (whole numbers) is below 4,
    // else 4. Refuses (std::invalid_argument) a framesPerGesture below 1.
    std::int32_t getMaxDataSet(std::int32_t framesPerGesture) const;
    // Samples `framesPerGesture` rows every step rows from (currentIndex - lastIndex) on, the
    // newest last, and normalises them against the first. Refuses (std::invalid_argument) more
    // poses than the pool holds.
    std::vector<Pose*> getPoseList(std::int32_t set, std::int32_t framesPerGesture,
                                   const std::array<FrameData, RingBufferSize>& ring,
                                   std::int32_t currentIndex, std::int32_t lastIndex);

private:
    std::vector<Pose*> WorkData;
};

}  // namespace Vantrix::V0::Hand
