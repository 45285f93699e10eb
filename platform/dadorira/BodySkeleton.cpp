/*
 * Derives a person's 23 skeleton points from the body joints and then works out what a camera
 * reports of them. WorldPoints comes first and stays in world axes; Observe takes its array,
 * projects each point through the inverse of cameraToWorld for the 2D part and calls
 * FrameCameraPoint for the 3D part. The two parts use separate poses, so they agree only as far as
 * cameraToWorld and framePose do. Arrays are indexed by the value of BodySkeletonPointName, and
 * nothing is kept between calls.
 */
#include "platform/dadorira/BodySkeleton.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::BodyJoint;
using kvar::device::Vec3;

}  // namespace

const char* BodySkeleton::Name(BodySkeletonPointName point) {
    // Names stand in enum order, so a new point needs its name at the matching position.
    static const char* const kNames[kBodySkeletonPointCount] = {
        "Head_Top",    "Neck",       "Right_Shoulder", "Right_Elbow", "Right_Wrist", "Left_Shoulder",
        "Left_Elbow",  "Left_Wrist", "Right_Hip",      "Right_Knee",  "Right_Ankle", "Left_Hip",
        "Left_Knee",   "Left_Ankle", "Body_Center",    "Nose",        "Right_Eye",   "Left_Eye",
        "Right_Ear",   "Left_Ear",   "Chest",          "Right_Toe",   "Left_Toe"};
    const auto i = static_cast<int>(point);
    return i >= 0 && i < kBodySkeletonPointCount ? kNames[i] : "";
}

BodySkeletonWorld BodySkeleton::WorldPoints(const kvar::device::BodyJoints& j, double H) {
    auto at = [&](BodyJoint b) { return j[static_cast<int>(b)]; };
    // World y is up. Crossing it with the line from left to right shoulder gives a level facing:
    // shoulders along +x give (0,1,0) x (1,0,0) = (0,0,-1). The shoulders must be apart
    // horizontally for this to define a direction.
    const Vec3 up{0, 1, 0};
    // The body's own axes, as the world's renderer builds its shapes (BodyRig::Capsules).
    const Vec3 forward = Normalized(Cross(up, at(BodyJoint::RightShoulder) - at(BodyJoint::LeftShoulder)));
    // Already of unit length, since forward and up are perpendicular unit vectors.
    const Vec3 right = Cross(forward, up);
    const Vec3 head = at(BodyJoint::Head);
    // Head size scales with height: at H = 1.8 the radius is 0.099 m, so the nose lies 9.9 cm in
    // front of the head joint.
    const double headRadius = 0.055 * H;

    BodySkeletonWorld p{};
    auto set = [&](BodySkeletonPointName n, const Vec3& v) { p[static_cast<int>(n)] = v; };
    using N = BodySkeletonPointName;
    set(N::Head_Top, head + up * headRadius);
    set(N::Neck, at(BodyJoint::Neck));
    set(N::Right_Shoulder, at(BodyJoint::RightShoulder));
    set(N::Right_Elbow, at(BodyJoint::RightElbow));
    set(N::Right_Wrist, at(BodyJoint::RightWrist));
    set(N::Left_Shoulder, at(BodyJoint::LeftShoulder));
    set(N::Left_Elbow, at(BodyJoint::LeftElbow));
    set(N::Left_Wrist, at(BodyJoint::LeftWrist));
    set(N::Right_Hip, at(BodyJoint::RightHip));
    set(N::Right_Knee, at(BodyJoint::RightKnee));
    set(N::Right_Ankle, at(BodyJoint::RightAnkle));
    set(N::Left_Hip, at(BodyJoint::LeftHip));
    set(N::Left_Knee, at(BodyJoint::LeftKnee));
    set(N::Left_Ankle, at(BodyJoint::LeftAnkle));
    set(N::Body_Center, at(BodyJoint::Center));
    set(N::Nose, head + forward * headRadius);
    set(N::Right_Eye, head + forward * (0.8 * headRadius) + up * (0.3 * headRadius) + right * (0.35 * headRadius));
    set(N::Left_Eye, head + forward * (0.8 * headRadius) + up * (0.3 * headRadius) - right * (0.35 * headRadius));
    set(N::Right_Ear, head + right * headRadius);
    set(N::Left_Ear, head - right * headRadius);
    set(N::Chest, (at(BodyJoint::RightShoulder) + at(BodyJoint::LeftShoulder)) * 0.5);
    // The tip of the shoe the world draws from each ankle.
    set(N::Right_Toe, at(BodyJoint::RightAnkle) - up * (0.014 * H) + forward * (0.075 * H));
    set(N::Left_Toe, at(BodyJoint::LeftAnkle) - up * (0.014 * H) + forward * (0.075 * H));
    return p;
}

Engine::Vector3 BodySkeleton::FrameCameraPoint(const Vec3& world, const ARPose& framePose) {
    // The world's axes to the engine's (z turns over), then into the pose's local axes, whose
    // z is the view direction; an engine camera's space looks along -z.
    const Engine::Vector3 engine(static_cast<float>(world.x), static_cast<float>(world.y),
                                 static_cast<float>(-world.z));
    // The position is subtracted before the inverse rotation, undoing the pose in reverse order.
    // For an identity pose, world (1, 2, -3) becomes engine (1, 2, 3) and returns as (1, 2, -3),
    // three metres ahead.
    const Engine::Vector3 local = Engine::Quaternion::Inverse(framePose.rotation) * (engine - framePose.position);
    return {local.x, local.y, -local.z};
}

BodySkeletonPoints BodySkeleton::Observe(const BodySkeletonWorld& world, const kvar::device::RigidPose& cameraToWorld,
                                         const kvar::device::CameraModel& camera, const ARPose& framePose,
                                         double maxDepth) {
    const kvar::device::RigidPose worldToCamera = cameraToWorld.Inverse();
    BodySkeletonPoints out{};
    for (int i = 0; i < kBodySkeletonPointCount; ++i) {
        BodySkeletonPoint& point = out[i];
        const Vec3 c = worldToCamera.Apply(world[i]);
        const auto pixel = camera.Project(c);
        // With pixel centres on integers the picture spans -0.5 to width - 0.5: at width 640, x =
        // 639.4 is inside and 639.5 is not.
        point.exists2D = pixel && pixel->x >= -0.5 && pixel->y >= -0.5 && pixel->x < camera.Width() - 0.5 &&
                         pixel->y < camera.Height() - 0.5;
        // Stored even for a projection outside the picture, so point2D alone does not show that
        // the point is visible.
        if (pixel) point.point2D = Engine::Vector2(static_cast<float>(pixel->x), static_cast<float>(pixel->y));
        // The limit applies to depth along the view, not straight-line distance, and a point
        // exactly at maxDepth still exists.
        point.exists3D = point.exists2D && c.z <= maxDepth;
        // Filled whatever the flags say; readers must check exists3D first.
        point.point3D = FrameCameraPoint(world[i], framePose);
    }
    return out;
}

}  // namespace Platform::DaDorira
