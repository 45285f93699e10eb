/*
 * Picks the strongest pose per hand from a decoded record's levels. The member function passes its
 * own record to the static one, which also takes a record from elsewhere, or null.
 */
#include "sdk/hand/HandData.h"

#include <cmath>

namespace Vantrix::V0::Hand {
namespace {

// Strict comparison keeps the first of equal maxima: {0.1, 0.7, 0.7} gives index 1.
PoseIndex Strongest(const RecognizeResultProperty::Levels& levels) {
    if (!levels || levels->empty()) return PoseIndex::None;
    int best = -1;
    for (int i = 0; i < static_cast<int>(levels->size()); ++i) {
        const float v = (*levels)[i];
        // Skipped because a NaN taken as best would lose no later comparison and so would stay the
        // result.
        if (std::isnan(v)) continue;
        if (best < 0 || v > (*levels)[best]) best = i;
    }
    // A NaN among the levels makes no maximum of its own; all NaN: no pose.
    return best >= 0 && best <= 14 ? static_cast<PoseIndex>(best) : PoseIndex::None;
}

}  // namespace

void HandData::GetPoseIndex(PoseIndex& left, PoseIndex& right) const { GetPoseIndex(data_.get(), left, right); }

void HandData::GetPoseIndex(const RecognizeResultProperty* data, PoseIndex& left, PoseIndex& right) {
    left = right = PoseIndex::None;
    if (!data || data->handStatus == HandStatus::NoHand) return;
    const HandStatus s = data->handStatus;
    if (s == HandStatus::LeftHand || s == HandStatus::BothHands) left = Strongest(data->poseLevelsLeft);
    if (s == HandStatus::RightHand || s == HandStatus::BothHands) right = Strongest(data->poseLevelsRight);
}

}  // namespace Vantrix::V0::Hand
