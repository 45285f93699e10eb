/*
 * Checks the RawImageFitting arithmetic on plain numbers, without UI objects. FitIntoParent is
 * covered for its sizes, for when it recomputes and for the ratios it refuses; the last test
 * covers KeepHeight together with AspectOf.
 */
#include "sdk/streams/RawImageFitting.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vantrix::V0 {
namespace {

using Engine::Vector2;

TEST(RawImageFittingTest, FitIntoParentKeepsTheAspectRatioOfTheTurnedPicture) {
    struct Case {
        const char* name;
        Vector2 parent;
        int rotation;
        float aspect;
        Vector2 expected;
    };
    // For the 540 x 1170 cell at 270 degrees the sides swap to 1170 x 540; 2.17 exceeds 1.333, so
    // the height stays 540 and the width becomes 540 x 1.333 = 720.
    const Case cases[] = {
        {"upright, parent taller than the picture", {1080, 1920}, 0, 1.333f, {1080, 810.2025f}},
        {"half turn counts like upright", {1080, 1920}, 180, 1.333f, {1080, 810.2025f}},
        {"quarter turn swaps the parent's sides", {1080, 1920}, 90, 1.333f, {1439.64f, 1080}},
        {"three quarters swap too", {1080, 1920}, 270, 1.333f, {1439.64f, 1080}},
        {"parent wider than the picture", {2000, 500}, 0, 1.333f, {666.5f, 500}},
        {"a 320 x 240 picture in a 540 x 1170 cell, portrait",
         {540, 1170},
         270,
         320.0f / 240.0f,
         {720, 540}},
        {"an empty parent gives an empty element", {0, 0}, 0, 1.333f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 latest{0, 0};
        // Forced, because the empty parent equals the initial latest and would otherwise give no
        // size.
        auto size = RawImageFitting::FitIntoParent(c.parent, c.rotation, c.aspect, true, latest);
        ASSERT_TRUE(size.has_value());
        EXPECT_NEAR(size->x, c.expected.x, 0.01f);
        EXPECT_NEAR(size->y, c.expected.y, 0.01f);
        // What is remembered is the swapped parent, not the fitted size.
        EXPECT_EQ(latest, RawImageFitting::ParentSizeFor(c.parent, c.rotation));
    }
}

TEST(RawImageFittingTest, FitIntoParentRecomputesOnlyForANewParentSizeOrWhenForced) {
    // One variable runs through the whole test, so the order of the calls matters: each
    // expectation rests on the size left by the call before.
    Vector2 latest{0, 0};
    ASSERT_TRUE(RawImageFitting::FitIntoParent({1080, 1920}, 90, 1.333f, false, latest));
    EXPECT_EQ(latest, Vector2(1920, 1080)) << "remembered after the swap";
    EXPECT_FALSE(RawImageFitting::FitIntoParent({1080, 1920}, 90, 1.333f, false, latest))
        << "same parent, no refresh";
    EXPECT_FALSE(RawImageFitting::FitIntoParent({1080.00001f, 1920}, 90, 1.333f, false, latest))
        << "within float tolerance";
    EXPECT_TRUE(RawImageFitting::FitIntoParent({1080, 1920}, 90, 1.777f, true, latest))
        << "a refreshed aspect ratio forces it";
    // Unforced, so only the turn can cause this fitting: latest still holds 1920 x 1080, while the
    // unturned parent counts as 1080 x 1920.
    EXPECT_TRUE(RawImageFitting::FitIntoParent({1080, 1920}, 0, 1.333f, false, latest))
        << "a turn changes the swapped size";
    EXPECT_EQ(latest, Vector2(1080, 1920));
}

TEST(RawImageFittingTest, AnAspectRatioThatIsNoPositiveNumberLeavesTheElementAlone) {
    for (float aspect : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(aspect);
        Vector2 latest{0, 0};
        // With force set, an unchanged parent cannot be the reason for the refusal; only the
        // aspect ratio can.
        EXPECT_FALSE(RawImageFitting::FitIntoParent({1080, 1920}, 0, aspect, true, latest));
        // A refused ratio must not mark the parent as fitted, or an unforced call with a good
        // ratio would be skipped.
        EXPECT_EQ(latest, Vector2(0, 0));
    }
}

TEST(RawImageFittingTest, KeepHeightAndAspectOfPictures) {
    EXPECT_NEAR(RawImageFitting::KeepHeight(240, *RawImageFitting::AspectOf(320, 240)).x, 320,
                1e-3);
    EXPECT_NEAR(RawImageFitting::KeepHeight(400, 1.333f).x, 533.2f, 1e-3);
    // 1280 / 720 = 1.7778, and 400 x 1.7778 = 711.11.
    EXPECT_NEAR(RawImageFitting::KeepHeight(400, *RawImageFitting::AspectOf(1280, 720)).x, 711.11f,
                0.01f);
    EXPECT_FALSE(RawImageFitting::AspectOf(320, 0));
    EXPECT_FALSE(RawImageFitting::AspectOf(0, 240));
    EXPECT_FALSE(RawImageFitting::AspectOf(-320, 240));
}

}  // namespace
}  // namespace Vantrix::V0
