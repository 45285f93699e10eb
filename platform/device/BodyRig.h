#pragma once

#include <array>
#include <vector>

#include "platform/device/HandSkeleton.h"
#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// The joints a body tracker reports.
enum class BodyJoint {
    Head = 0,
    Neck,
    RightShoulder,
    RightElbow,
    RightWrist,
    LeftShoulder,
    LeftElbow,
    LeftWrist,
    RightHip,
    RightKnee,
    RightAnkle,
    LeftHip,
    LeftKnee,
    LeftAnkle,
    Center,
};
inline constexpr int kBodyJointCount = 15;
using BodyJoints = std::array<Vec3, kBodyJointCount>;

// Which part of a person a capsule belongs to, for its colour.
enum class BodyPart { Skin, Hair, Shirt, Trousers, Shoes };

struct BodyCapsule {
    CapsuleShape shape;
    BodyPart part = BodyPart::Skin;
};

// Poses a person along their track: position and heading from the keyframes, a walking gait
// whose stride follows the distance travelled, and raised arms. Stateless and thread-safe.
class BodyRig {
public:
    // Joint name as reported ("Head", "Neck", "RightShoulder", ...).
    static const char* JointName(BodyJoint joint);

    // Joints in world coordinates at time t (seconds); false while the person is absent
    // (before the first keyframe or after "disappear").
    static bool Joints(const Person& person, double t, BodyJoints& out);

    // The capsules that render a posed body.
    static void Capsules(const Person& person, const BodyJoints& joints,
                         std::vector<BodyCapsule>& out);
};

}  // namespace kvar::device
