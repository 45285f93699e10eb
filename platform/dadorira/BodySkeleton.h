#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/dadorira/DaDoriraTypes.h"
#include "platform/device/CameraModel.h"
#include "platform/device/WorldTypes.h"

namespace Platform::DaDorira {

// The 23 points of the platform's body skeleton, by the numbers it reports them with.
enum class BodySkeletonPointName : std::int32_t {
    Head_Top = 0,
    Neck = 1,
    Right_Shoulder = 2,
    Right_Elbow = 3,
    Right_Wrist = 4,
    Left_Shoulder = 5,
    Left_Elbow = 6,
    Left_Wrist = 7,
    Right_Hip = 8,
    Right_Knee = 9,
    Right_Ankle = 10,
    Left_Hip = 11,
    Left_Knee = 12,
    Left_Ankle = 13,
    Body_Center = 14,
    Nose = 15,
    Right_Eye = 16,
    Left_Eye = 17,
    Right_Ear = 18,
    Left_Ear = 19,
    Chest = 20,
    Right_Toe = 21,
    Left_Toe = 22,
};
inline constexpr int kBodySkeletonPointCount = 23;

// One skeleton point as the platform reports it. `point2D`: pixel coordinates in the camera
// image (x right, y down, pixel centres on integers), valid when `exists2D` (the point lies in
// front of the camera and inside the picture). `point3D`: metres in the camera space of the
// frame's camera pose (x right, y up, the view along -z, as an engine camera's space), so that
// a camera placed at that pose maps it to the world with its camera-to-world matrix; valid
// when `exists3D` (seen in 2D and within the depth sensor's range).
struct BodySkeletonPoint {
    bool exists2D = false;
    Engine::Vector2 point2D;
    bool exists3D = false;
    Engine::Vector3 point3D;
};

using BodySkeletonPoints = std::array<BodySkeletonPoint, kBodySkeletonPointCount>;
using BodySkeletonWorld = std::array<kvar::device::Vec3, kBodySkeletonPointCount>;

// How the platform's body tracker sees a person of the simulated world: the 23 points derived
// from the world's 15 body joints (head top, face and toe points from the head and foot
// shapes the world renders), projected into the camera. Pure functions.
class BodySkeleton {
public:
    static const char* Name(BodySkeletonPointName point);
    // The points in world coordinates (the world's axes, metres) of a person `height` tall.
    static BodySkeletonWorld WorldPoints(const kvar::device::BodyJoints& joints, double height);
    // The points as the platform reports them for a camera at `cameraToWorld` (the world's
    // axes; camera x right, y down, z forward) with `camera`'s picture, whose frame reports
    // `framePose` (engine axes) as its camera pose; 3D points farther than `maxDepth` metres
    // along the view do not exist.
    static BodySkeletonPoints Observe(const BodySkeletonWorld& world, const kvar::device::RigidPose& cameraToWorld,
                                      const kvar::device::CameraModel& camera, const ARPose& framePose,
                                      double maxDepth);
    // A world point in the camera space of `framePose` (see BodySkeletonPoint::point3D).
    static Engine::Vector3 FrameCameraPoint(const kvar::device::Vec3& world, const ARPose& framePose);
};

}  // namespace Platform::DaDorira
