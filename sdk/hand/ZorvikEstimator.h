#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/hand/GestureFrameData.h"
#include "sdk/hand/RingBuffer.h"
#include "sdk/nn/NCSWrapper.h"

namespace Vantrix::V0::Hand {

// The gesture classifier: builds the network input from a ring buffer's rows (52 numbers per
// sampled pose: 14 points in the hand's frame, the pose index, direction, plane normal and
// position relative to the first pose) and returns one score per GestureIndex.
//
// Main thread; one instance per loaded model. Failures of the NN runtime (model missing or
// unreadable, forward errors) throw Zorvik::NCSWrapException from the constructor and forward.
class ZorvikEstimator {
public:
    static constexpr int jointNum = 14;
    static constexpr int jointNumScalars = 42;
    static constexpr int dataNum = 52;
    static constexpr int frameNum = 5;

    // Opens the model (CPU), reads the input and output lengths and primes the binding once.
    explicit ZorvikEstimator(const std::string& modelPath,
                             std::unique_ptr<Zorvik::NCSWrapper> wrapper = nullptr);

    // Scores of the sequence ending before `RB_index`; zero scores (with a Debug line) when the
    // model's input is not FrameNum x 52 or the poses sampled are not FrameNum.
    std::vector<float> forward(const std::array<FrameData, RingBuffer::RingBufferSize>& positions,
                               std::int32_t RB_index, std::int32_t FrameNum, std::int32_t lastIndex,
                               std::int32_t framesPerSec);
    // The input the last forward built (for the training tool and tests).
    const std::vector<float>& InputData() const { return inputData_; }

    // Writes the 52 numbers of each pose of a sequence into `input` at 52 x k; false when the
    // rows sampled are not FrameNum poses (the training tool builds its samples with it).
    static bool BuildInput(const std::array<FrameData, RingBuffer::RingBufferSize>& positions,
                           std::int32_t RB_index, std::int32_t FrameNum, std::int32_t lastIndex,
                           std::int32_t framesPerSec, std::vector<float>& input);

    std::int32_t DataNum() const { return dataNumOfModel_; }
    std::int32_t OutputNum() const { return static_cast<std::int32_t>(outputData_.size()); }

private:
    std::string modelPath_;
    std::unique_ptr<Zorvik::NCSWrapper> wrapper_;
    std::int32_t dataNumOfModel_ = 0;
    std::vector<float> inputData_;
    std::vector<float> outputData_;
};

}  // namespace Vantrix::V0::Hand
