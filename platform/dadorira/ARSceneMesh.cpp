/*
 * Works in two passes over the camera picture: the first casts a ray through each corner of the
 * grid and keeps a vertex and a distance for each hit, the second turns cells with four usable
 * corners into two triangles. The tables of the first pass link a grid corner to its vertex.
 */
#include "platform/dadorira/ARSceneMesh.h"

#include <algorithm>

#include "platform/dadorira/ARWorldRays.h"

namespace Platform::DaDorira {

ARSceneMesh ARSceneMesh::Build(const ARFrameContext& context) {
    ARSceneMesh mesh;
    if (!context.config.sceneMesh) return mesh;
    const ARWorldRays rays(context);
    if (!rays.Valid()) return mesh;
    constexpr int kW = kColumns + 1, kH = kRows + 1;
    // -1 marks a corner whose ray hit nothing in range; the second pass skips the cells that touch
    // it.
    std::vector<std::int32_t> vertexAt(static_cast<std::size_t>(kW) * kH, -1);
    std::vector<double> distance(vertexAt.size(), 0);
    // One less than the width, so that the last corner column (c = 32) lands on the last pixel and
    // not beside the picture.
    const double cellW = static_cast<double>(rays.Camera().Width() - 1) / kColumns;
    const double cellH = static_cast<double>(rays.Camera().Height() - 1) / kRows;
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c) {
            const auto hit = rays.Cast(rays.ThroughPixel(c * cellW, r * cellH));
            if (!hit || hit->distance > kMaxRange) continue;
            const std::size_t i = static_cast<std::size_t>(r) * kW + c;
            vertexAt[i] = static_cast<std::int32_t>(mesh.vertices_.size());
            distance[i] = hit->distance;
            mesh.vertices_.push_back(ARWorldRays::ToEngine(hit->point));
        }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const std::size_t i[4] = {static_cast<std::size_t>(r) * kW + c, static_cast<std::size_t>(r) * kW + c + 1,
                                      static_cast<std::size_t>(r + 1) * kW + c,
                                      static_cast<std::size_t>(r + 1) * kW + c + 1};
            if (std::any_of(std::begin(i), std::end(i), [&](std::size_t k) { return vertexAt[k] < 0; })) continue;
            double lo = distance[i[0]], hi = lo;
            for (std::size_t k : i) {
                lo = std::min(lo, distance[k]);
                hi = std::max(hi, distance[k]);
            }
            // The limit is a ratio, so it grows with distance: a nearest corner at 2 m allows a
            // farthest one up to 2.3 m.
            if (hi > lo * 1.15) continue;
            // Clockwise seen from the camera (the engine's front faces).
            for (std::size_t k : {i[0], i[1], i[2], i[1], i[3], i[2]}) mesh.indices_.push_back(vertexAt[k]);
        }
    return mesh;
}

}  // namespace Platform::DaDorira
