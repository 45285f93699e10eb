#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Vantrix::V0::Hand {

// One hand pose of a gesture network input: 14 points moved and turned into a frame fixed to
// the hand, the pose index, and the hand's direction (Cxyz), wrist-plane normal (abc) and
// position (P14) relative to the first pose of the sequence. Millimetres.
class Pose {
public:
    static constexpr int JointNum = 14;

    std::array<Engine::Vector3, JointNum> V3_Xyz{};
    std::array<std::array<float, 3>, JointNum> Xyz{};
    std::int32_t PoseIndex = 0;
    Engine::Vector3 center, old_pos, a, b, perp;
    Engine::Quaternion q1 = Engine::Quaternion::identity();
    Engine::Quaternion q2 = Engine::Quaternion::identity();
    Engine::Vector3 V3_P14, V3_Cxyz, V3_abc;
    std::array<float, 3> P14{}, Cxyz{}, abc{};

    // Moves the points to the base's centre and turns them by the base's rotations, storing
    // this pose's own centre, direction, plane normal and rotations on the way.
    void PoseNormalize(const Pose& base);
    // The pose relative to the base: displacement, direction and plane normal.
    void GestureNormalize(const Pose& base);
    // Renormalises in the pose's own frame and copies the results into the network's arrays.
    void Normalize();

    static Engine::Vector3 GetCenterPos(const Engine::Vector3& from, const Engine::Vector3& to) {
        return {(from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2};
    }
    // v / |v|, or the zero vector when |v| is at most 0.00001.
    static Engine::Vector3 Unit(const Engine::Vector3& v);
};

}  // namespace Vantrix::V0::Hand
