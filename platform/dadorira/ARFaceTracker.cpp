/*
 * Keeps one face per person of the simulated world and moves it between tracked, paused and
 * stopped. An update first stops the faces of people no longer in the world, then tests each
 * person present with Sees, which decides from distance, facing angle and picture bounds. Faces
 * whose state or pose was set are appended to the caller's list.
 */
#include "platform/dadorira/ARFaceTracker.h"

#include <algorithm>
#include <cmath>

#include "platform/dadorira/ARTrackableRegistry.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::BodyJoint;
using kvar::device::Vec3;

// Derives the facing direction from the shoulders: up crossed with (x, y, z) gives (z, 0, -x), so
// tilted shoulders still yield a horizontal direction. With the right shoulder toward -x, the
// person faces +z.
Vec3 ForwardOf(const kvar::device::BodyJoints& j) {
    const Vec3 across = j[static_cast<int>(BodyJoint::RightShoulder)] - j[static_cast<int>(BodyJoint::LeftShoulder)];
    return Normalized(Cross(Vec3{0, 1, 0}, across));
}

// Turns z over for the engine's handedness: (0, 0, 1) becomes (0, 0, -1).
Engine::Vector3 EngineAxes(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(-v.z)};
}

}  // namespace

bool ARFaceTracker::Sees(const Vec3& head, const Vec3& forward, const kvar::device::RigidPose& cameraToWorld,
                         const kvar::device::CameraModel& camera) {
    const Vec3 toCamera = cameraToWorld.translation - head;
    const double distance = Length(toCamera);
    // The lower bound keeps the division below away from zero.
    if (distance <= 1e-6 || distance > kMaxDistance) return false;
    // Compares cosines, so smaller means turned further away. The limit is cos 60° = 0.5: a camera
    // 1 m ahead and 2 m to the side gives 1 / 2.24 = 0.45 and is refused.
    if (Dot(forward, toCamera / distance) < std::cos(kMaxAngleDeg * M_PI / 180.0)) return false;
    return camera.InPicture(cameraToWorld.Inverse().Apply(head));
}

void ARFaceTracker::Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) {
    if (!context.device) return;
    kvar::device::Intrinsics intrinsics;
    if (!context.device->Model().ColorIntrinsics(context.cameraId, context.fit.imageWidth, context.fit.imageHeight,
                                                  intrinsics))
        return;
    const kvar::device::CameraModel camera(intrinsics, context.fit.imageWidth, context.fit.imageHeight);
    const std::int64_t tNs = context.timestampNs;
    const auto bodies = context.device->GetWorld().Bodies(tNs);
    for (auto it = faces_.begin(); it != faces_.end();) {
        // Needs its own pass, since the loop below visits only people still present.
        if (std::none_of(bodies.begin(), bodies.end(), [&](const auto& b) { return b.index == it->first; })) {
            it->second->Stop(tNs);
            updated.push_back(it->second);
            it = faces_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& body : bodies) {
        const Vec3 head = body.joints[static_cast<int>(BodyJoint::Head)];
        const Vec3 forward = ForwardOf(body.joints);
        auto found = faces_.find(body.index);
        if (!Sees(head, forward, context.cameraToWorld, camera)) {
            // A person not yet seen gets no face, and a face already paused is not reported again.
            // There is no time limit, so the same face resumes later.
            if (found != faces_.end() && found->second->GetTrackingState() != TrackingState::PAUSED) {
                found->second->Pause(tNs);
                updated.push_back(found->second);
            }
            continue;
        }
        if (found == faces_.end()) {
            auto face = std::make_shared<ARFace>(ARTrackableRegistry::Instance().NextId(), body.index);
            found = faces_.emplace(body.index, face).first;
            all_.push_back(face);
        }
        ARPose pose;
        pose.position = Engine::Vector3(static_cast<float>(head.x), static_cast<float>(head.y),
                                        static_cast<float>(head.z));
        // The face's z axis follows forward, which has no vertical part and so cannot line up with
        // the up vector.
        pose.rotation = Engine::Quaternion::LookRotation(EngineAxes(forward), Engine::Vector3(0, 1, 0));
        found->second->Track(tNs, pose);
        updated.push_back(found->second);
    }
}

}  // namespace Platform::DaDorira
