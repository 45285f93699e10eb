/*
 * Turns picture pixels and screen points into world rays and casts them into the simulated world
 * as it stands at the frame's time. The constructor sets up the camera and world state, and valid_
 * stays false if it can't. Only a pointer to the context is kept, so the context must outlive this
 * object.
 */
#include "platform/dadorira/ARWorldRays.h"

#include <array>

#include "platform/dadorira/ARFrame.h"

namespace Platform::DaDorira {

ARWorldRays::ARWorldRays(const ARFrameContext& context) : context_(&context) {
    if (!context.device) return;
    kvar::device::Intrinsics k;
    const int w = context.fit.imageWidth, h = context.fit.imageHeight;
    if (w <= 0 || h <= 0 || !context.device->Model().ColorIntrinsics(context.cameraId, w, h, k)) return;
    camera_ = kvar::device::CameraModel(k, w, h);
    state_ = context.device->GetWorld().State(context.timestampNs);
    valid_ = true;
}

// Doesn't check valid_; the caller must.
kvar::device::Vec3 ARWorldRays::ThroughPixel(double u, double v) const {
    return context_->cameraToWorld.ApplyDirection(camera_.RayThrough(u, v));
}

std::optional<kvar::device::Vec3> ARWorldRays::ThroughScreen(float x, float y) const {
    const DisplayFit& fit = context_->fit;
    if (!valid_ || fit.screenWidth <= 0 || fit.screenHeight <= 0) return std::nullopt;
    if (x < 0 || y < 0 || x > fit.screenWidth || y > fit.screenHeight) return std::nullopt;
    // The display mapping is affine, so one point goes through it as a degenerate corner set.
    const float s = x / fit.screenWidth, t = 1 - y / fit.screenHeight;
    const ARFrame frame(0, {}, TrackingState::TRACKING, fit, nullptr, nullptr, 0);
    const auto uv = frame.TransformDisplayUvCoords({s, t, s, t, s, t, s, t});
    // Texture v runs up from the picture's bottom row; pixel centres sit at integers.
    const double u = uv[0] * fit.imageWidth - 0.5;
    const double v = (1 - uv[1]) * fit.imageHeight - 0.5;
    return ThroughPixel(u, v);
}

std::optional<kvar::device::WorldHit> ARWorldRays::Cast(const kvar::device::Vec3& direction) const {
    if (!valid_) return std::nullopt;
    return context_->device->GetWorld().HitTest(Origin(), direction, state_);
}

}  // namespace Platform::DaDorira
