#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "platform/dadorira/ARFrameContext.h"
#include "platform/device/CameraModel.h"

namespace Platform::DaDorira {

// Rays of one frame's camera into the simulated world: through a pixel of the camera picture or
// through a point of the screen (as the picture is fitted to it), and the conversions between
// the world's axes and the engine's (z turned over). Plain value made per frame.
class ARWorldRays {
public:
    explicit ARWorldRays(const ARFrameContext& context);

    bool Valid() const { return valid_; }
    const kvar::device::CameraModel& Camera() const { return camera_; }
    const ARFrameContext& Context() const { return *context_; }
    // World axes.
    kvar::device::Vec3 Origin() const { return context_->cameraToWorld.translation; }
    kvar::device::Vec3 ThroughPixel(double u, double v) const;
    // Screen pixels with the origin at the top left, in the frame's display geometry; none when
    // the point is off the screen or the display geometry is unknown.
    std::optional<kvar::device::Vec3> ThroughScreen(float x, float y) const;
    // The nearest world surface along a world ray at the frame's time.
    std::optional<kvar::device::WorldHit> Cast(const kvar::device::Vec3& direction) const;

    static Engine::Vector3 ToEngine(const kvar::device::Vec3& world) {
        return {static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(-world.z)};
    }
    static kvar::device::Vec3 ToWorld(const Engine::Vector3& engine) { return {engine.x, engine.y, -engine.z}; }

private:
    const ARFrameContext* context_;
    kvar::device::CameraModel camera_;
    kvar::device::WorldState state_;
    bool valid_ = false;
};

}  // namespace Platform::DaDorira
