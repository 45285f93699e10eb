#pragma once

#include <memory>

#include "sdk/core/ChannelData.h"
#include "sdk/hand/RecognizeResultProperty.h"

namespace Vantrix::V0::Hand {

// The newest hand frame of the hand manager: the channel's type and time stamp and the decoded
// record (after the pre-processors). Immutable: the manager publishes a new object for every
// frame (one atomic swap), so a reader keeps a consistent frame as long as it holds it.
class HandData : public ChannelData {
public:
    // The record's points and levels per hand.
    static constexpr int PointsPerHand = RecognizeResultProperty::PointsPerHand;
    static constexpr int PoseLevelsPerHand = RecognizeResultProperty::PoseLevelsPerHand;

    HandData(const Quillbex::RawData& raw, RecognizeResultProperty data)
        : ChannelData(raw), data_(std::make_shared<const RecognizeResultProperty>(std::move(data))) {}

    // Never null.
    const std::shared_ptr<const RecognizeResultProperty>& Data() const { return data_; }

    // The strongest pose of each hand that the status names (the first index of the highest
    // level; levels that are all NaN give None); None for both otherwise.
    void GetPoseIndex(PoseIndex& left, PoseIndex& right) const;
    static void GetPoseIndex(const RecognizeResultProperty* data, PoseIndex& left, PoseIndex& right);

private:
    std::shared_ptr<const RecognizeResultProperty> data_;
};

}  // namespace Vantrix::V0::Hand
