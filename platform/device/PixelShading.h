#pragma once

#include "platform/device/CameraScene.h"
#include "platform/device/Simd.h"

// Lane-parallel shading helpers of the renderers. Internal to the library: included only by its
// own .cpp files, which are all built with the same vector flags.
namespace kvar::device::shading {

using simd::FV;

// Unit normals of a capsule at the camera-space points (x z, y z, z) on its surface, where the
// distance to the axis is the radius (so no square root is needed).
KVAR_INLINE inline void CapsuleNormals(const CameraScene::CapsuleSurface& c, FV x, FV y, FV z,
                                       FV& nx, FV& ny, FV& nz) {
    using namespace simd;
    const FV px = x * z, py = y * z;
    const FV rx = px - Splat(c.a.x), ry = py - Splat(c.a.y), rz = z - Splat(c.a.z);
    FV s = (rx * Splat(c.ba.x) + ry * Splat(c.ba.y) + rz * Splat(c.ba.z)) * Splat(c.invBaba);
    s = Min(Max(s, Splat(0.0f)), Splat(1.0f));
    const FV inv = Splat(c.invRadius);
    nx = (rx - Splat(c.ba.x) * s) * inv;
    ny = (ry - Splat(c.ba.y) * s) * inv;
    nz = (rz - Splat(c.ba.z) * s) * inv;
}

// Calls fn(id, mask) once for every distinct hit id among the lanes, mask selecting the lanes
// of that id: a whole vector of one surface (the common case) costs one call.
template <class Fn>
KVAR_INLINE inline void ForEachId(simd::UV ids, Fn&& fn) {
    using namespace simd;
    const uint32_t first = ids[0];
    IV done = ids == Splat(first);
    fn(first, done);
    if (All(done)) return;
    for (int k = 1; k < kLanes; ++k) {
        if (done[k]) continue;
        const IV mask = ids == Splat(ids[k]);
        fn(ids[k], mask);
        done |= mask;
    }
}

}  // namespace kvar::device::shading
