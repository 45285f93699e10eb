/*
 * Stores a box as centre and half size and derives its corners on demand.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box given by its centre and half size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the half size the field keeps.
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        // Extents come first because the centre is computed from them.
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    // Grows from the box as it is, so its present centre stays inside: x from -1 to 1 with a point
    // at 3 becomes -1 to 3, centre 1, extent 2.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    // Points on the faces count as inside.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace Engine
