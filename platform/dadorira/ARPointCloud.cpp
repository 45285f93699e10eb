/*
 * Casts one ray through each cell of a 40 by 30 grid over the camera picture and keeps the hits
 * within range as points. A frame without valid rays gives a cloud that holds only its timestamp.
 */
#include "platform/dadorira/ARPointCloud.h"

#include <algorithm>
#include <cmath>

#include "platform/dadorira/ARWorldRays.h"

namespace Platform::DaDorira {

ARPointCloud ARPointCloud::Sample(const ARFrameContext& context) {
    ARPointCloud cloud;
    cloud.timestampNs_ = context.timestampNs;
    const ARWorldRays rays(context);
    if (!rays.Valid()) return cloud;
    const double n = static_cast<double>(context.frameIndex);
    // Only the fraction is kept, so each ray stays inside its own cell while the offset changes
    // from frame to frame.
    const double jx = n * 0.5698402910 - std::floor(n * 0.5698402910);
    const double jy = n * 0.3247179572 - std::floor(n * 0.3247179572);
    const double cellW = static_cast<double>(rays.Camera().Width()) / kColumns;
    const double cellH = static_cast<double>(rays.Camera().Height()) / kRows;
    cloud.points_.reserve(static_cast<std::size_t>(kColumns) * kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const auto hit = rays.Cast(rays.ThroughPixel((c + jx) * cellW, (r + jy) * cellH));
            if (!hit || hit->distance > kMaxRange) continue;
            const Engine::Vector3 p = ARWorldRays::ToEngine(hit->point);
            // Falls in a straight line with distance: 1 at the camera, 0.75 at 2 m, 0.5 at
            // kMaxRange.
            const auto confidence = static_cast<float>(std::clamp(1.0 - hit->distance / (2 * kMaxRange), 0.0, 1.0));
            cloud.points_.emplace_back(p.x, p.y, p.z, confidence);
        }
    return cloud;
}

}  // namespace Platform::DaDorira
