#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

#include "sdk/hand/HandProperties.h"
#include "sdk/hand/HandTypes.h"

namespace Vantrix::V0::Hand {

// One bone of the hand skeleton: the two points it joins.
struct HandBone {
    HandPointIndex start;
    HandPointIndex end;
};

// The hand bone table that the skeleton display and the colliders share; a bone's index is its
// collider slot. Bones 0 to 10 always (fingertips to their joints, the thumb, the wrist and
// arm); then the finger joints straight to the hand centre (11 to 14), or, in the two knuckle
// modes, through the finger roots (11 to 18).
class HandBones {
public:
    static constexpr int MaxBones = 19;

    static bool IsKnuckleMode(RecogMode mode) {
        return mode == RecogMode::OneHandHoldSmaphoWithKnuckle || mode == RecogMode::HeadMountWithKnuckle;
    }
    // The bones of the mode, in slot order (15 or 19).
    static std::span<const HandBone> For(RecogMode mode);

    // Point i of a hand's points; one the array does not hold (a short array in autoMode)
    // reads as not seen.
    static Engine::Vector3 PointAt(const std::vector<Engine::Vector3>& points, HandPointIndex i) {
        const auto k = static_cast<std::size_t>(i);
        return k < points.size() ? points[k] : Engine::Vector3::zero();
    }
    // A point with depth: z above 0.
    static bool Seen(const Engine::Vector3& p) { return p.z > 0; }
};

}  // namespace Vantrix::V0::Hand
