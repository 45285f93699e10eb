/*
 * Keeps a plane's geometry and answers containment questions by first taking world positions into
 * the plane's own frame.
 */
#include "platform/dadorira/ARPlane.h"

#include <cmath>

#include "platform/dadorira/ARPlaneTracker.h"
#include "platform/dadorira/Polygon2D.h"

namespace Platform::DaDorira {

// Defined here because ARPlaneTracker.h includes ARPlane.h, so the header can name only the
// source's base type.
std::unique_ptr<ARTrackableSource> ARPlane::MakeSource() { return std::make_unique<ARPlaneTracker>(); }

void ARPlane::SetGeometry(const ARPose& center, float extentX, float extentZ, std::vector<Engine::Vector2> polygon) {
    center_ = center;
    extentX_ = extentX;
    extentZ_ = extentZ;
    polygon2D_ = std::move(polygon);
    polygon3D_.clear();
    polygon3D_.reserve(polygon2D_.size());
    for (const auto& p : polygon2D_) polygon3D_.emplace_back(p.x, 0.0f, p.y);
}

Engine::Vector3 ARPlane::ToLocal(const Engine::Vector3& position) const {
    return Engine::Quaternion::Inverse(center_.rotation) * (position - center_.position);
}

bool ARPlane::IsPoseInPolygon(const ARPose& pose) const {
    // The local y is dropped, so a point above or below the surface is judged by its foot on it.
    const Engine::Vector3 local = ToLocal(pose.position);
    return Polygon2D::Contains(polygon2D_, {local.x, local.z});
}

bool ARPlane::IsPoseInExtents(const ARPose& pose) const {
    const Engine::Vector3 local = ToLocal(pose.position);
    // The frame's origin is the rectangle's centre, hence half extents: 1.4 m allows x from -0.7
    // to 0.7.
    return std::fabs(local.x) <= extentX_ * 0.5f && std::fabs(local.z) <= extentZ_ * 0.5f;
}

}  // namespace Platform::DaDorira
