/*
 * Turns a screen point into a ray and gathers what it meets from two sources: the plane tracker's
 * live planes, intersected one by one, and a cast into the simulated world. The planes come first,
 * because the surface hit is added only where no plane already stands for it. The joint list is
 * sorted by distance at the end.
 */
#include "platform/dadorira/ARHitTester.h"

#include <algorithm>
#include <cmath>

#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARPlaneTracker.h"
#include "platform/dadorira/ARPoint.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/ARWorldRays.h"

namespace Platform::DaDorira {

std::vector<ARHitResult> ARHitTester::HitTest(const ARFrameContext& context, float x, float y) {
    std::vector<ARHitResult> hits;
    const ARWorldRays rays(context);
    const auto worldDirection = rays.ThroughScreen(x, y);
    if (!worldDirection) return hits;
    const Engine::Vector3 origin = ARWorldRays::ToEngine(rays.Origin());
    const Engine::Vector3 direction = ARWorldRays::ToEngine(kvar::device::Normalized(*worldDirection));

    auto& registry = ARTrackableRegistry::Instance();
    auto* tracker = static_cast<ARPlaneTracker*>(registry.Source(ARTrackableKind::Plane, &ARPlane::MakeSource));
    std::vector<std::shared_ptr<ARPlane>> covering;  // planes whose polygon holds the hit point
    if (tracker)
        for (const auto& plane : tracker->Live()) {
            if (plane->IsOccupied()) continue;
            const ARPose& center = plane->GetCenterPose();
            const Engine::Vector3 normal = center.rotation * Engine::Vector3(0, 1, 0);
            const float facing = Engine::Vector3::Dot(direction, normal);
            if (facing >= -1e-4f) continue;  // parallel or from behind
            // Dividing two negative numbers gives the distance ahead: from 1.5 m above a floor,
            // looking 45 degrees down, it is -1.5 / -0.707, about 2.12 m.
            const float t = Engine::Vector3::Dot(center.position - origin, normal) / facing;
            if (t <= 0) continue;
            ARPose pose{origin + direction * t, center.rotation};
            if (!plane->IsPoseInExtents(pose)) continue;
            if (plane->IsPoseInPolygon(pose)) covering.push_back(plane);
            // A hit inside the rectangle but outside the polygon is reported too, yet stays out of
            // covering, so a feature point can appear beside it.
            hits.emplace_back(plane, pose, t);
        }

    if (const auto surface = rays.Cast(*worldDirection); surface && surface->distance <= ARPlaneTracker::kMaxRange) {
        const auto t = static_cast<float>(surface->distance);
        // A plane hit at 2.00 m and a surface at 2.01 m are one spot; a surface at 1.60 m lies in
        // front of the plane and gets its own point.
        const bool onPlane = std::any_of(hits.begin(), hits.end(), [&](const ARHitResult& h) {
            return std::fabs(h.GetDistance() - t) < 0.02f &&
                   std::find(covering.begin(), covering.end(), h.GetTrackable()) != covering.end();
        });
        if (!onPlane) {
            const Engine::Vector3 up = ARWorldRays::ToEngine(surface->normal);
            ARPose pose{ARWorldRays::ToEngine(surface->point), Engine::Quaternion::FromToRotation({0, 1, 0}, up)};
            hits.emplace_back(std::make_shared<ARPoint>(registry.NextId(), pose), pose, t);
        }
    }
    // Planes were added first, so at equal distance a plane stays ahead of the feature point.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ARHitResult& a, const ARHitResult& b) { return a.GetDistance() < b.GetDistance(); });
    return hits;
}

}  // namespace Platform::DaDorira
