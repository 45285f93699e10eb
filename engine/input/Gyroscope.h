#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The phone's gyroscope: readings follow the motion source while `enabled` (off until an app
// switches it on, as on a phone); a disabled gyroscope reads its last values. Main thread.
class Gyroscope {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool on) { enabled_ = on; }
    Quaternion attitude() const { return attitude_; }
    Vector3 rotationRate() const { return rotationRate_; }
    Vector3 gravity() const { return gravity_; }
    Vector3 userAcceleration() const { return userAcceleration_; }
    float updateInterval = 1.0f / 60.0f;

private:
    friend class Input;
    bool enabled_ = false;
    Quaternion attitude_ = Quaternion::identity();
    Vector3 rotationRate_;
    Vector3 gravity_{0, -1, 0};
    Vector3 userAcceleration_;
};

}  // namespace Engine
