#include "platform/device/HandSkeleton.h"

#include <gtest/gtest.h>

namespace kvar::device {
namespace {

using H = HandPoint;

std::array<double, kHandShapeCount> Shape(HandShape s) {
    std::array<double, kHandShapeCount> w{};
    w[static_cast<int>(s)] = 1;
    return w;
}

double Dist(const HandPoints& p, H a, H b) {
    return Length(p[static_cast<int>(a)] - p[static_cast<int>(b)]);
}

// Each named shape has the finger layout that names it: which fingers reach out from the wrist
// (a tip far beyond its joint), and where the thumb is.
TEST(HandSkeleton, ShapesExtendTheirFingers) {
    struct Case {
        HandShape shape;
        bool extended[4];  // index, middle, ring, pinky
    };
    const H tips[4] = {H::IndexTip, H::MidTip, H::RingTip, H::PinkyTip};
    const H roots[4] = {H::IndexRoot, H::MidRoot, H::RingRoot, H::PinkyRoot};
    const Case cases[] = {{HandShape::OpenPalm, {true, true, true, true}},
                          {HandShape::Fist, {false, false, false, false}},
                          {HandShape::Pointing, {true, false, false, false}},
                          {HandShape::Peace, {true, true, false, false}},
                          {HandShape::ThumbUp, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const HandPoints p = HandSkeleton::LocalPoints(Shape(c.shape));
        for (int f = 0; f < 4; ++f) {
            // An extended finger's tip lies well beyond its knuckle along the hand.
            const double reach = p[static_cast<int>(tips[f])].y - p[static_cast<int>(roots[f])].y;
            EXPECT_EQ(reach > 0.05, c.extended[f]) << "finger " << f << " reach " << reach;
        }
    }
    const HandPoints pinch = HandSkeleton::LocalPoints(Shape(HandShape::Pinch));
    EXPECT_LT(Dist(pinch, H::ThumbTip, H::IndexTip), 0.025);  // the pads touch
    const HandPoints open = HandSkeleton::LocalPoints(Shape(HandShape::OpenPalm));
    EXPECT_GT(Dist(open, H::ThumbTip, H::IndexTip), 0.07);
    EXPECT_GT(HandSkeleton::LocalPoints(Shape(HandShape::ThumbUp))[static_cast<int>(H::ThumbTip)].y,
              0.1);
}

// Blends move the fingers through their joint angles: half way from open to fist, a fingertip
// keeps its distance from the knuckle (the finger's length) instead of cutting across.
TEST(HandSkeleton, BlendsBendFingersWithoutShrinkingThem) {
    std::array<double, kHandShapeCount> half{};
    half[static_cast<int>(HandShape::OpenPalm)] = 0.5;
    half[static_cast<int>(HandShape::Fist)] = 0.5;
    const HandPoints open = HandSkeleton::LocalPoints(Shape(HandShape::OpenPalm));
    const HandPoints mid = HandSkeleton::LocalPoints(half);
    const HandPoints fist = HandSkeleton::LocalPoints(Shape(HandShape::Fist));
    EXPECT_NEAR(Dist(mid, H::MidRoot, H::MidJoint), Dist(open, H::MidRoot, H::MidJoint), 1e-9);
    EXPECT_NEAR(Dist(mid, H::MidJoint, H::MidTip), Dist(open, H::MidJoint, H::MidTip), 1e-9);
    EXPECT_LT(mid[static_cast<int>(H::MidTip)].y, open[static_cast<int>(H::MidTip)].y);
    EXPECT_GT(mid[static_cast<int>(H::MidTip)].y, fist[static_cast<int>(H::MidTip)].y);
}

// Placement: the frame given by fingers and palm, the thumb on the side that fits the hand.
TEST(HandSkeleton, PlacementMirrorsTheLeftHand) {
    const HandPoints local = HandSkeleton::LocalPoints(Shape(HandShape::OpenPalm));
    const Vec3 wrist{1, 2, 3}, up{0, 1, 0}, palm{0, 0, 1};
    const HandPoints right = HandSkeleton::Place(local, HandSide::Right, wrist, up, palm, 1.0);
    const HandPoints left = HandSkeleton::Place(local, HandSide::Left, wrist, up, palm, 2.0);
    // Palm toward +z, fingers up: the right thumb points to +x (y cross z), the left to -x.
    EXPECT_GT(right[static_cast<int>(H::ThumbTip)].x, wrist.x + 0.05);
    EXPECT_LT(left[static_cast<int>(H::ThumbTip)].x, wrist.x - 0.1);
    EXPECT_NEAR(right[static_cast<int>(H::MidTip)].y - wrist.y,
                local[static_cast<int>(H::MidTip)].y, 1e-9);
    EXPECT_NEAR(left[static_cast<int>(H::MidTip)].y - wrist.y,
                2 * local[static_cast<int>(H::MidTip)].y, 1e-9);
    std::vector<CapsuleShape> caps;
    HandSkeleton::Capsules(right, 1.0, true, caps);
    EXPECT_GT(caps.size(), 15u);
}

}  // namespace
}  // namespace kvar::device
