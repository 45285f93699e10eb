#pragma once

#include <cmath>
#include <limits>

// Ray intersection routines of the world's hit test. V is a 3-vector type with x, y, z members and
// +, -, * (scalar) operators; rays are origin + t * direction with a direction of any length, and t
// is returned in those units.
namespace kvar::device::intersect {

template <class V>
inline auto Dot3(const V& a, const V& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Nearest t > 0 where the ray enters the capsule (segment a-b, radius r); false if it misses
// or starts inside.
template <class V, class T>
inline bool Capsule(const V& ro, const V& rd, const V& a, const V& b, T r, T& tOut) {
    const V ba = b - a, oa = ro - a;
    const T baba = Dot3(ba, ba), bard = Dot3(ba, rd), baoa = Dot3(ba, oa);
    const T rdoa = Dot3(rd, oa), oaoa = Dot3(oa, oa), dd = Dot3(rd, rd);
    T y = T(0);  // where along the axis the caps test looks: <= 0 cap a, >= baba cap b
    if (baba > T(0)) {
        const T qa = baba * dd - bard * bard;
        if (qa > T(1e-9) * baba * dd) {
            const T qb = baba * rdoa - baoa * bard;
            const T qc = baba * oaoa - baoa * baoa - r * r * baba;
            const T h = qb * qb - qa * qc;
            // The capsule lies inside its infinite cylinder: missing that misses everything.
            if (h < T(0)) return false;
            const T t = (-qb - std::sqrt(h)) / qa;
            y = baoa + t * bard;
            if (y > T(0) && y < baba) {
                if (t <= T(0)) return false;
                tOut = t;
                return true;
            }
        } else {
            y = bard > T(0) ? T(-1) : baba + T(1);  // along the axis: the first cap met
        }
    }
    // The caps: the sphere at the end nearer to where the cylinder test left off.
    const V oc = y <= T(0) ? oa : ro - b;
    const T bb = Dot3(rd, oc), cc = Dot3(oc, oc) - r * r;
    const T h = bb * bb - dd * cc;
    if (h <= T(0) || cc <= T(0)) return false;
    const T t = (-bb - std::sqrt(h)) / dd;
    if (t <= T(0)) return false;
    tOut = t;
    return true;
}

// Axis-aligned box centred at the origin with half sizes h, ray given in box coordinates.
// `axis` receives the entry face: 0..2 for -x, -y, -z faces and 3..5 for +x, +y, +z.
template <class V, class T>
inline bool Box(const V& ro, const V& rd, const V& h, T& tOut, int& axis) {
    const T big = std::numeric_limits<T>::max();
    T tNear = -big, tFar = big;
    int nearAxis = -1;
    const T o[3] = {ro.x, ro.y, ro.z}, d[3] = {rd.x, rd.y, rd.z}, hh[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < T(1e-20)) {
            if (o[i] < -hh[i] || o[i] > hh[i]) return false;
            continue;
        }
        const T inv = T(1) / d[i];
        T t0 = (-hh[i] - o[i]) * inv, t1 = (hh[i] - o[i]) * inv;
        int face = i;  // entering through the -face when moving in +direction
        if (t0 > t1) {
            const T s = t0;
            t0 = t1;
            t1 = s;
            face = i + 3;
        }
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = face;
        }
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return false;
    }
    if (tNear <= T(0) || nearAxis < 0) return false;
    tOut = tNear;
    axis = nearAxis;
    return true;
}

}  // namespace kvar::device::intersect
