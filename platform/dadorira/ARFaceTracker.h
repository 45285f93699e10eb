#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARFace.h"
#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/device/CameraModel.h"

namespace Platform::DaDorira {

// The platform's face tracking over the simulated world: a person's face is tracked while the
// head is in the picture, within kMaxDistance and turned toward the camera by at most
// kMaxAngleDeg. Main thread only.
class ARFaceTracker : public ARTrackableSource {
public:
    static constexpr double kMaxDistance = 3.5;  // metres
    static constexpr double kMaxAngleDeg = 60;

    void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) override;
    std::vector<std::shared_ptr<ARTrackable>> All() const override { return {all_.begin(), all_.end()}; }

    // Whether a head at `head` facing `forward` (world axes) is tracked from `cameraToWorld`.
    static bool Sees(const kvar::device::Vec3& head, const kvar::device::Vec3& forward,
                     const kvar::device::RigidPose& cameraToWorld, const kvar::device::CameraModel& camera);

private:
    std::map<int, std::shared_ptr<ARFace>> faces_;  // by scenario person
    std::vector<std::shared_ptr<ARFace>> all_;
};

}  // namespace Platform::DaDorira
