#pragma once

#include <memory>

#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// One hit of a hit test: what was hit (a plane or a feature point), where (on a plane the
// pose has the plane's orientation), and how far along the ray from the camera (metres).
class ARHitResult {
public:
    ARHitResult(std::shared_ptr<ARTrackable> trackable, const ARPose& pose, float distance)
        : trackable_(std::move(trackable)), pose_(pose), distance_(distance) {}

    const std::shared_ptr<ARTrackable>& GetTrackable() const { return trackable_; }
    const ARPose& GetHitPose() const { return pose_; }
    float GetDistance() const { return distance_; }
    // An anchor at the hit pose on the hit trackable; none when the platform makes none.
    std::shared_ptr<ARAnchor> CreateAnchor() const { return ARAnchor::Create(pose_, trackable_); }

private:
    std::shared_ptr<ARTrackable> trackable_;
    ARPose pose_;
    float distance_;
};

}  // namespace Platform::DaDorira
