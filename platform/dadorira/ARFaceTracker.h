#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARFace.h"
#include "platform/device/CameraModel.h"
#include "platform/device/World.h"

namespace Platform::DaDorira {

// The platform's face tracking over the simulated world: a person's face is tracked while the
// head is in the picture, within kMaxDistance and turned toward the camera by at most
// kMaxAngleDeg. Main thread only (the session's).
class ARFaceTracker {
public:
    static constexpr double kMaxDistance = 3.5;  // metres
    static constexpr double kMaxAngleDeg = 60;

    explicit ARFaceTracker(const kvar::device::World& world) : world_(&world) {}

    // A new frame at tNs seen by a camera at `cameraToWorld` (world axes) with `camera`'s picture.
    void Update(std::int64_t tNs, const kvar::device::RigidPose& cameraToWorld, const kvar::device::CameraModel& camera);

    // Every face not stopped before the last frame, in the order they were first tracked.
    const std::vector<std::shared_ptr<ARFace>>& AllFaces() const { return all_; }

    // Whether a head at `head` facing `forward` (world axes) is tracked from `cameraToWorld`.
    static bool Sees(const kvar::device::Vec3& head, const kvar::device::Vec3& forward,
                     const kvar::device::RigidPose& cameraToWorld, const kvar::device::CameraModel& camera);

private:
    const kvar::device::World* world_;
    std::int32_t nextId_ = 1;
    std::map<int, std::shared_ptr<ARFace>> faces_;  // by scenario person
    std::vector<std::shared_ptr<ARFace>> all_;
};

}  // namespace Platform::DaDorira
