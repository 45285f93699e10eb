/*
 * Passes one hand frame on as two events, left before right. Both are raised even when there is no
 * frame or no hand, then with null points, so handlers must check the pointer before use.
 */
#include "sdk/hand/HandCalc.h"

namespace Vantrix::V0::Hand {

void HandCalc::ProcessHandPoints(const std::shared_ptr<const HandData>& handData, bool transform) const {
    HandStatus status = HandStatus::NoHand;
    PointArray left, right;
    if (handData && handData->Data()) {
        const RecognizeResultProperty& data = *handData->Data();
        status = data.handStatus;
        if (status != HandStatus::NoHand) {
            left = data.featurePointsLeft;
            right = data.featurePointsRight;
            // Loaded once, so both hands of a frame go through the same function even if another
            // thread replaces it meanwhile.
            const std::shared_ptr<const TransformAction> action = std::atomic_load(&transformAction_);
            if (transform && action && *action) {
                // A hand without points skips the transformation, so the function never receives
                // null.
                if (left) left = (*action)(left);
                if (right) right = (*action)(right);
            }
        }
    }
    OnLeftHandPointsCalculated(left, status);
    OnRightHandPointsCalculated(right, status);
}

}  // namespace Vantrix::V0::Hand
