#pragma once

#include <array>
#include <vector>

#include "platform/device/DeviceMath.h"
#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// The 19 points of a hand, in the hand recogniser's point order.
enum class HandPoint {
    PinkyTip = 0,
    PinkyJoint = 1,
    RingTip = 2,
    RingJoint = 3,
    MidTip = 4,
    MidJoint = 5,
    IndexTip = 6,
    IndexJoint = 7,
    ThumbTip = 8,
    ThumbJoint = 9,
    ThumbRoot = 10,
    WristPinkySide = 11,
    WristThumbSide = 12,
    HandCenter = 13,
    ArmCenter = 14,
    PinkyRoot = 15,
    RingRoot = 16,
    MidRoot = 17,
    IndexRoot = 18,
};
inline constexpr int kHandPointCount = 19;
using HandPoints = std::array<Vec3, kHandPointCount>;

// A rounded segment of a rendered body part.
struct CapsuleShape {
    Vec3 a, b;
    double radius = 0;
};

// Builds hand skeletons from shape weights (open palm, fist, pinch, pointing, peace, thumb up).
// A blend of shapes blends the joint angles, so fingers bend through natural poses rather than
// shrinking along straight lines. Stateless and thread-safe.
class HandSkeleton {
public:
    // Points in the hand frame of a right hand of scale 1, metres: origin at the middle of the
    // wrist, +y toward the middle finger, +z the way the palm faces, +x toward the thumb.
    static HandPoints LocalPoints(const std::array<double, kHandShapeCount>& weights);

    // Places local points: `fingers` and `palm` are the hand frame's +y and +z (made orthogonal,
    // palm kept); a left hand mirrors the thumb side.
    static HandPoints Place(const HandPoints& local, HandSide side, const Vec3& wrist,
                            const Vec3& fingers, const Vec3& palm, double scale);

    // The capsules that render a placed hand (fingers, palm, optionally the forearm).
    static void Capsules(const HandPoints& points, double scale, bool forearm,
                         std::vector<CapsuleShape>& out);
};

}  // namespace kvar::device
