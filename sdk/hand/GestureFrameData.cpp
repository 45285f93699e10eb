/*
 * Picks evenly spaced frames out of a ring buffer and turns them into normalised poses.
 * getMaxDataSet gives the spacing, which is also the number of interleaved sets that getPoseList
 * can draw from the same rows. The poses are reused work objects, so a later call overwrites what
 * an earlier result points to.
 */
#include "sdk/hand/GestureFrameData.h"

#include <stdexcept>
#include <string>

namespace Vantrix::V0::Hand {

std::int32_t GestureFrameData::getMaxDataSet(std::int32_t framesPerGesture) const {
    if (framesPerGesture < 1) throw std::invalid_argument("a gesture needs at least one pose");
    return FramesPerSec / framesPerGesture < 4 ? 3 : 4;
}

std::vector<Pose*> GestureFrameData::getPoseList(std::int32_t set, std::int32_t framesPerGesture,
                                                  const std::array<FrameData, RingBufferSize>& ring,
                                                  std::int32_t currentIndex, std::int32_t lastIndex) {
    if (framesPerGesture > MaxFramePerGesture)
        throw std::invalid_argument("a gesture of " + std::to_string(framesPerGesture) +
                                    " poses (at most 10)");
    const std::int32_t step = getMaxDataSet(framesPerGesture);
    // The remainder is taken twice because it keeps the sign of a negative difference: current 2
    // and last 5 end up 3 rows before the ring's end.
    const std::int32_t start = ((currentIndex - lastIndex + RingBufferSize) % RingBufferSize + RingBufferSize) %
                               RingBufferSize;
    // Set 0 gets the latest rows. With a spacing of 4 it reads offsets 3, 7, 11, while set 3 reads
    // 0, 4, 8.
    const std::int32_t first = step - 1 - set;
    if (WorkData.empty())
        for (std::int32_t m = 0; m < framesPerGesture; ++m) WorkData.push_back(&WorkDataPool[m]);
    for (std::int32_t m = 0; m < framesPerGesture; ++m) {
        const std::int32_t row = ((start + first + m * step) % RingBufferSize + RingBufferSize) % RingBufferSize;
        const FrameData& r = ring[row];
        Pose& p = *WorkData[m];
        for (int j = 0; j < Pose::JointNum; ++j)
            p.V3_Xyz[j] = {r.JointData[3 * j], r.JointData[3 * j + 1], r.JointData[3 * j + 2]};
        p.PoseIndex = static_cast<std::int32_t>(r.JointData[RB_PoseIndex]);
    }
    // Pose 0 goes first, against itself, so the later poses are given it already normalised.
    for (std::int32_t m = 0; m < framesPerGesture; ++m) {
        WorkData[m]->PoseNormalize(*WorkData[0]);
        WorkData[m]->GestureNormalize(*WorkData[0]);
    }
    return {WorkData.begin(), WorkData.begin() + framesPerGesture};
}

}  // namespace Vantrix::V0::Hand
