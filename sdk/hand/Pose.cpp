/*
 * Brings hand points into a base pose's frame and derives the values for the network's arrays.
 * PoseNormalize must run first, since GestureNormalize reads the centre, direction, normal and
 * rotations it stores. Normalize comes last because it overwrites those same fields, including the
 * ones other poses read from their base.
 */
#include "sdk/hand/Pose.h"

namespace Vantrix::V0::Hand {
namespace {

constexpr int kWristPinky = 11, kWristThumb = 12, kCentre = 13;

Engine::Vector3 Sub(const Engine::Vector3& a, const Engine::Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

Engine::Vector3 Pose::Unit(const Engine::Vector3& v) {
    const float m = v.magnitude();
    // Avoids dividing by a length near zero when points coincide.
    if (m <= 0.00001f) return {0, 0, 0};
    return {v.x / m, v.y / m, v.z / m};
}

void Pose::PoseNormalize(const Pose& base) {
    // The base may be this pose: its rotations are read after they are stored.
    center = GetCenterPos(V3_Xyz[kWristThumb], V3_Xyz[kCentre]);
    // A copy, taken after this pose's own centre is stored, so a pose that is its own base uses
    // the new value.
    const Engine::Vector3 baseCenter = base.center;
    for (auto& v : V3_Xyz) v = Sub(v, baseCenter);
    Engine::Vector3 m = GetCenterPos(V3_Xyz[kWristPinky], V3_Xyz[kWristThumb]);
    old_pos = Sub(V3_Xyz[kCentre], m);
    // Turns the line from wrist middle to hand centre onto +z.
    q1 = Engine::Quaternion::FromToRotation(old_pos, {0, 0, 1});
    const Engine::Quaternion baseQ1 = base.q1;
    for (auto& v : V3_Xyz) v = baseQ1 * v;
    // The wrist middle is computed again because the points have just been turned.
    m = GetCenterPos(V3_Xyz[kWristPinky], V3_Xyz[kWristThumb]);
    a = Sub(V3_Xyz[kWristThumb], m);
    b = Sub(V3_Xyz[kCentre], m);
    perp = Engine::Vector3::Cross(a, b);
    q2 = Engine::Quaternion::FromToRotation(perp, {0, 1, 0});
    const Engine::Quaternion baseQ2 = base.q2;
    for (auto& v : V3_Xyz) v = baseQ2 * v;
}

void Pose::GestureNormalize(const Pose& base) {
    // The first pose has nothing before it, so it keeps its own centre and unturned unit vectors.
    if (&base == this) {
        V3_P14 = center;
        V3_Cxyz = Unit(old_pos);
        V3_abc = Unit(perp);
        return;
    }
    V3_P14 = Sub(center, base.center);
    V3_Cxyz = base.q1 * Unit(old_pos);
    V3_abc = base.q2 * Unit(perp);
}

void Pose::Normalize() {
    PoseNormalize(*this);
    for (int i = 0; i < JointNum; ++i) Xyz[i] = {V3_Xyz[i].x, V3_Xyz[i].y, V3_Xyz[i].z};
    P14 = {V3_P14.x, V3_P14.y, V3_P14.z};
    abc = {V3_abc.x, V3_abc.y, V3_abc.z};
    Cxyz = {V3_Cxyz.x, V3_Cxyz.y, V3_Cxyz.z};
}

}  // namespace Vantrix::V0::Hand
