/*
 * Turns the recent hand motion held in a ring buffer into gesture scores by running a neural
 * network in CPU mode. The constructor opens the model and sizes one input and one output buffer
 * that later runs reuse. forward has BuildInput sample and flatten the poses into the input
 * buffer, then binds it, runs the network and reads the result back. BuildInput is static and
 * needs no loaded model.
 */
#include "sdk/hand/ZorvikEstimator.h"

#include <stdexcept>

#include "sdk/streams/ManagerHelpers.h"

namespace Vantrix::V0::Hand {

ZorvikEstimator::ZorvikEstimator(const std::string& modelPath, std::unique_ptr<Zorvik::NCSWrapper> wrapper)
    : modelPath_(modelPath), wrapper_(wrapper ? std::move(wrapper) : std::make_unique<Zorvik::NCSWrapper>()) {
    wrapper_->CreateContext(modelPath, Zorvik::NCSWRAP_EXEC_MODE_CPU);
    const Zorvik::NCSWrapLayerInfoS in = wrapper_->GetInputLayerInfo();
    const Zorvik::NCSWrapLayerInfoS out = wrapper_->GetOutputLayerInfo();
    // Must precede the lookups below, which would index at -1 for a layer count of zero.
    if (in.layerNum < 1 || out.layerNum < 1)
        throw std::invalid_argument("the gesture model " + modelPath + " has no input or no output layer");
    const std::int32_t inputLength = in.dataArrayNum[in.layerNum - 1];
    const std::int32_t outputLength = out.dataArrayNum[out.layerNum - 1];
    if (inputLength < 0 || outputLength < 0)
        throw std::invalid_argument("the gesture model " + modelPath + " has a layer of negative size");
    inputData_.assign(inputLength, 0.0f);
    outputData_.assign(outputLength, 0.0f);
    dataNumOfModel_ = inputLength;
    wrapper_->SetForwardData(0, 0, inputLength, inputData_);
    wrapper_->GetResultData(0, 0, outputLength, outputData_);
}

bool ZorvikEstimator::BuildInput(const std::array<FrameData, RingBuffer::RingBufferSize>& positions,
                                 std::int32_t RB_index, std::int32_t FrameNum, std::int32_t lastIndex,
                                 std::int32_t framesPerSec, std::vector<float>& input) {
    GestureFrameData frames(framesPerSec);
    std::vector<Pose*> poses = frames.getPoseList(0, FrameNum, positions, RB_index, lastIndex);
    // Tested before the resize, so a failed build leaves input as it was.
    if (static_cast<std::int32_t>(poses.size()) != FrameNum) {
        Debug("poseList length does not match to FrameNum:" + std::to_string(poses.size()));
        return false;
    }
    input.resize(static_cast<std::size_t>(FrameNum) * dataNum);
    for (std::size_t k = 0; k < poses.size(); ++k) {
        Pose& p = *poses[k];
        // Has to run before the values are copied out, or the network would get the raw pose.
        p.Normalize();
        // Pose k = 2 starts at 104: its points fill 104 to 145, its index is at 146 and the last
        // P14 value at 155.
        float* at = input.data() + dataNum * k;
        for (int j = 0; j < jointNum; ++j)
            for (int c = 0; c < 3; ++c) at[3 * j + c] = p.Xyz[j][c];
        at[42] = static_cast<float>(p.PoseIndex);
        for (int c = 0; c < 3; ++c) {
            at[43 + c] = p.Cxyz[c];
            at[46 + c] = p.abc[c];
            at[49 + c] = p.P14[c];
        }
    }
    return true;
}

std::vector<float> ZorvikEstimator::forward(const std::array<FrameData, RingBuffer::RingBufferSize>& positions,
                                            std::int32_t RB_index, std::int32_t FrameNum, std::int32_t lastIndex,
                                            std::int32_t framesPerSec) {
    // Returned on both early exits, so a failure does not hand back the previous run's scores
    // still held in outputData_.
    std::vector<float> scores(outputData_.size(), 0.0f);
    // Multiplied in 64 bits so a large FrameNum cannot overflow. 5 poses give 5 x 52 = 260, which
    // must equal the model's input length exactly.
    if (static_cast<std::int64_t>(FrameNum) * dataNum != dataNumOfModel_) {
        Debug("input data num does not match");
        return scores;
    }
    if (!BuildInput(positions, RB_index, FrameNum, lastIndex, framesPerSec, inputData_)) return scores;
    wrapper_->SetForwardData(0, 0, dataNumOfModel_, inputData_);
    wrapper_->Forward();
    wrapper_->GetResultData(0, 0, static_cast<std::int32_t>(outputData_.size()), outputData_);
    return outputData_;
}

}  // namespace Vantrix::V0::Hand
