// The filter that decides which estimated gestures are announced.
#include "sdk/hand/GestureHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vantrix::V0::Hand {
namespace {

using G = GestureIndex;

// Each row fills the window, sets the clock and the last announced gesture by hand, then pushes
// one more result and asks for the decision with an interval of 0.5 s and a threshold of 0.75.
TEST(GestureHistory, TheFilterAsATable) {
    struct Case {
        const char* name;
        int n;
        std::vector<G> before;  // history before the new result, oldest first
        G result;
        float elapsed;
        G lastNotified;
        bool notified;
    };
    // Pushing the result drops the oldest entry before the count. The first row thus becomes None,
    // Bloom, Bloom, Bloom: 3 matches, just reaching 0.75 * 4 = 3. The "2 of 4" row ends as None,
    // AirTap, Bloom, Bloom and stays below it. In the row with a history of one, the window is too
    // short for any decision.
    const Case cases[] = {
        {"3 of 4 and a new gesture", 4, {G::None, G::None, G::Bloom, G::Bloom}, G::Bloom, 0.1f, G::None, true},
        {"held, too soon, same gesture", 4, {G::None, G::Bloom, G::Bloom, G::Bloom}, G::Bloom, 0.2f, G::Bloom, false},
        {"held, after more than 0.5 s", 4, {G::None, G::Bloom, G::Bloom, G::Bloom}, G::Bloom, 0.51f, G::Bloom, true},
        {"exactly 0.5 s is not more", 4, {G::Bloom, G::Bloom, G::Bloom, G::Bloom}, G::Bloom, 0.5f, G::Bloom, false},
        {"2 of 4 is too few", 4, {G::None, G::None, G::AirTap, G::Bloom}, G::Bloom, 1.0f, G::None, false},
        {"Others never", 4, {G::Others, G::Others, G::Others, G::Others}, G::Others, 1.0f, G::None, false},
        {"masked Milk never", 4, {G::Milk, G::Milk, G::Milk, G::Milk}, G::Milk, 1.0f, G::None, false},
        {"masked Bye never", 4, {G::Bye, G::Bye, G::Bye, G::Bye}, G::Bye, 1.0f, G::None, false},
        {"None is not excluded", 4, {G::None, G::None, G::None, G::None}, G::None, 1.0f, G::Bloom, true},
        {"a history of one never", 1, {G::Bloom}, G::Bloom, 1.0f, G::None, false},
        {"beyond the mask's end passes", 4, {G::None, G::None, static_cast<G>(30), static_cast<G>(30)},
         static_cast<G>(30), 1.0f, G::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GestureHistory h(c.n);
        for (G g : c.before) h.Push(g, HandStatus::RightHand);
        h.timeElapsed = c.elapsed;
        h.lastGestureId = c.lastNotified;
        h.Push(c.result, HandStatus::RightHand);
        EXPECT_EQ(h.Decide(c.result, GestureHistory::DefaultMask(), 0.5f, 0.75f), c.notified);
        // Only a passing decision restarts the clock and records the gesture, so refused rows have
        // nothing more to check.
        if (c.notified) {
            EXPECT_EQ(h.timeElapsed, 0.0f);
            EXPECT_EQ(h.lastGestureId, c.result);
        }
    }
}

// Growing from 4 to 6 puts two None entries after Bloom, in the newest places; shrinking to 2
// keeps the two oldest entries and loses Bloom.
TEST(GestureHistory, ResizeKeepsTheLeadingEntries) {
    GestureHistory h(4);
    h.Push(G::Bloom, HandStatus::LeftHand);
    h.Resize(6);
    EXPECT_EQ(h.Results(), (std::vector<G>{G::None, G::None, G::None, G::Bloom, G::None, G::None}));
    h.Resize(2);
    EXPECT_EQ(h.Results(), (std::vector<G>{G::None, G::None}));
}

}  // namespace
}  // namespace Vantrix::V0::Hand
