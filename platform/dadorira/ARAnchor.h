#pragma once

#include <cstdint>
#include <memory>

#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// A fixed pose in the world that the platform keeps track of, made at a hit or at a pose. The
// simulated world does not drift, so the pose stays as made; the tracking state follows the
// session (PAUSED while it is paused, STOPPED once it stopped), the trackable it was made on
// (STOPPED with it, unless a larger plane took that one over) and Detach (STOPPED for good).
// Main thread only.
class ARAnchor {
public:
    // A new anchor; none while the session has no frame or is paused (the platform tracks
    // nothing then).
    static std::shared_ptr<ARAnchor> Create(const ARPose& pose, std::shared_ptr<ARTrackable> on = nullptr);

    const ARPose& GetPose() const { return pose_; }
    TrackingState GetTrackingState() const;
    void Detach() { detached_ = true; }
    std::shared_ptr<ARTrackable> AttachedTrackable() const { return on_.lock(); }

    ARAnchor(const ARPose& pose, std::shared_ptr<ARTrackable> on, std::uint64_t epoch)
        : pose_(pose), on_(on), epoch_(epoch) {}

private:
    ARPose pose_;
    std::weak_ptr<ARTrackable> on_;
    std::uint64_t epoch_;
    bool detached_ = false;
};

}  // namespace Platform::DaDorira
