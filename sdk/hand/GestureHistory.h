#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sdk/hand/HandTypes.h"

namespace Vantrix::V0::Hand {

// One hand's recent gesture results and the filter that decides which of them are announced:
// not Others, allowed by the mask, the hand's last announcement more than the minimum interval
// ago or another gesture, and the result reached by at least the threshold's share of the last
// n estimations (itself included). Main thread.
class GestureHistory {
public:
    using Mask = std::array<bool, GestureIndexCount>;
    // Every gesture but Milk and Bye.
    static Mask DefaultMask();

    explicit GestureHistory(int n = 4) { Reset(n); }

    // n entries of None and status 0.
    void Reset(int n);
    // Keeps the leading entries, fills new ones with 0.
    void Resize(int n);
    // Drops the oldest entry and appends g with the record's status.
    void Push(GestureIndex g, HandStatus status);
    // The filter on the newest entry; when it passes, the elapsed time restarts and g becomes
    // the last announced gesture.
    bool Decide(GestureIndex g, const Mask& mask, float minimumInterval, float threshold);

    const std::vector<GestureIndex>& Results() const { return results_; }
    const std::vector<HandStatus>& Statuses() const { return statuses_; }
    float timeElapsed = 0;  // seconds since the last announcement (scaled time)
    GestureIndex lastGestureId = GestureIndex::None;

private:
    std::vector<GestureIndex> results_;
    std::vector<HandStatus> statuses_;
};

}  // namespace Vantrix::V0::Hand
