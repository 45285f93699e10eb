/*
 * Keeps a sliding window of one hand's latest results and announces a gesture once enough of the
 * window agrees. An estimation goes through Push first and then Decide with the same gesture,
 * because Decide counts the newest slot as g without reading it. Results and statuses are changed
 * together, oldest first, so equal positions belong to the same estimation.
 */
#include "sdk/hand/GestureHistory.h"

#include <algorithm>

namespace Vantrix::V0::Hand {

GestureHistory::Mask GestureHistory::DefaultMask() {
    Mask mask;
    mask.fill(true);
    mask[static_cast<int>(GestureIndex::Milk)] = false;
    mask[static_cast<int>(GestureIndex::Bye)] = false;
    return mask;
}

void GestureHistory::Reset(int n) {
    results_.assign(std::max(n, 0), GestureIndex::None);
    statuses_.assign(std::max(n, 0), HandStatus::RightHand);
}

void GestureHistory::Resize(int n) {
    n = std::max(n, 0);
    // Shrinking cuts from the back, where the newest results stand.
    if (static_cast<int>(results_.size()) != n) results_.resize(n, GestureIndex::None);
    if (static_cast<int>(statuses_.size()) != n) statuses_.resize(n, HandStatus::RightHand);
}

void GestureHistory::Push(GestureIndex g, HandStatus status) {
    // An empty history has no begin() + 1 to rotate around.
    if (results_.empty()) return;
    std::rotate(results_.begin(), results_.begin() + 1, results_.end());
    std::rotate(statuses_.begin(), statuses_.begin() + 1, statuses_.end());
    results_.back() = g;
    statuses_.back() = status;
}

bool GestureHistory::Decide(GestureIndex g, const Mask& mask, float minimumInterval, float threshold) {
    const int n = static_cast<int>(results_.size());
    if (g == GestureIndex::Others) return false;
    const int index = static_cast<int>(g);
    if (index >= 0 && index < GestureIndexCount && !mask[index]) return false;
    // A different gesture passes at once; a repeat has to wait longer than the interval.
    if (!(timeElapsed > minimumInterval) && g == lastGestureId) return false;
    if (n < 2) return false;
    // Starts at 1 for the newest entry, which the loop leaves out: with n = 4 and a threshold of
    // 0.75, two of the three older entries must match.
    int count = 1;
    for (int i = 0; i <= n - 2; ++i)
        if (results_[i] == g) ++count;
    if (!(static_cast<float>(count) >= threshold * static_cast<float>(n))) return false;
    timeElapsed = 0;
    lastGestureId = g;
    return true;
}

}  // namespace Vantrix::V0::Hand
