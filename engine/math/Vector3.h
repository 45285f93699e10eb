/*
 * Gives the engine its three-float vector, with lengths, products, interpolation, projection and
 * reflection built from a few small primitives. Length-based operations go through sqrMagnitude,
 * and several compare squares or use a small cut-off first so that they avoid a needless root or a
 * division by almost zero. The statics and binary operators return new values; Normalize() without
 * arguments and the compound assignments change the object itself. Angles come back in degrees.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A 3D vector of floats in the engine's left-handed space: +X right, +Y up, +Z forward.
// == is approximate: true when the distance is below 1e-5.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit in both directions, so a Vector2 never silently gains a z of 0 and a Vector3 never
    // silently loses its z.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // There is no range check: an index other than 0 or 1 gives z, so callers keep i within 0 to
    // 2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when the length is below 1e-5.
    Vector3 normalized() const {
        float m = magnitude();
        // The cut-off keeps rounding noise in a tiny vector from being blown up into a full-length
        // direction. A NaN length fails the comparison too and gives zero.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: swapping a and b negates the result. Cross(right(), up()) gives (0, 0, 1),
    // which is forward(); parallel inputs give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t is used as given, so values outside 0 to 1 extrapolate: from x = 0 to x = 10 with t = 1.5
    // gives 15.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        float m = d.magnitude();
        // Returning target itself avoids overshoot and rounding, so callers can wait for arrival.
        // The zero test matters when maxDistance is negative, where the first test fails and the
        // division below would be by zero.
        if (m <= maxDistance || m == 0.0f) return target;
        // Going from x = 0 to x = 10 with maxDistance 3 gives k = 0.3 and ends at x = 3.
        float k = maxDistance / m;
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares saves the root for vectors that are already short enough. (3, 4, 0)
        // limited to 2.5 has 25 > 6.25, so k = 2.5 / 5 and the result is (1.5, 2, 0).
        if (sq <= maxLength * maxLength) return v;
        float k = maxLength / Mathf::Sqrt(sq);
        return {v.x * k, v.y * k, v.z * k};
    }
    // Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the quotient slightly past 1 for parallel vectors, where the arc
        // cosine is undefined, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees from one direction to another around an axis, positive clockwise when
    // looking along the axis (the engine's left-handed rule).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The cross product lies on one side or the other of the turning plane, and its dot
        // product with axis picks the sign. From forward() to right() the cross is up(), so around
        // up() the angle is +90.
        float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
        return Angle(from, to) * sign;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) gives k = 6 / 4 = 1.5 and the result (3, 0, 0).
        float k = Dot(v, onNormal) / sq;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    // Removes the part of v along the normal. When the normal is nearly zero, Project gives zero
    // and v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // normal must have unit length, since nothing here divides by its length. Direction (1,
        // -1, 0) on normal (0, 1, 0) gives k = 2 and the result (1, 1, 0).
        float k = -2.0f * Dot(normal, direction);
        return {k * normal.x + direction.x, k * normal.y + direction.y, k * normal.z + direction.z};
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator*(float d, const Vector3& a) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator/(const Vector3& a, float d) {
        return {a.x / d, a.y / d, a.z / d};
    }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(const Vector3& a, const Vector3& b) {
        // 1e-10 is the square of 1e-5, which spares the root. Such equality is not transitive: x
        // values 0, 6e-6 and 1.2e-5 match their neighbours, but the first and last differ. A
        // vector holding NaN is unequal even to itself.
        return (a - b).sqrMagnitude() < 1e-10f;
    }
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

}  // namespace Engine
