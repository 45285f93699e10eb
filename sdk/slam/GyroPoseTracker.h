#pragma once

#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "sdk/slam/PoseFollower.h"

namespace Vantrix::V0::Slam {

// The pose tracker of the Gyro source: as MainCameraPoseTracker, and in the Default run mode,
// while no SLAM recording plays, it turns the main camera with the device's gyroscope once per
// frame: R(x, 90 degrees) * (-ax, -ay, az, aw) of the attitude (ax, ay, az, aw).
class GyroPoseTracker : public PoseFollower {
public:
    // The device gyroscope's attitude; none while the device has none. The engine here offers
    // no gyroscope, so by default there is none and the tracker leaves the rotation alone; a
    // platform with one installs its reader (main thread).
    static inline std::function<std::optional<Engine::Quaternion>()> attitude;

protected:
    void Update() override;
};

}  // namespace Vantrix::V0::Slam
