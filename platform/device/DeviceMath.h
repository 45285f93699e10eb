/*
 * Gives value types for double-precision geometry, plus a reduced float vector for inner loops.
 * Orientations are held and applied as matrices; to blend two of them, convert each with
 * Quat::FromMatrix, mix them with Slerp and return through ToMatrix. RigidPose pairs such a matrix
 * with an offset and chains or inverts frames. Nothing here checks that a matrix is a pure
 * rotation, yet the inverse and the quaternion conversion both depend on it.
 */
#pragma once

#include <cmath>

// Small vector, rotation and rigid-pose types of the simulated world. World coordinates are
// metres, right-handed, y up. Camera coordinates are the sensor framework's: x right, y down,
// z forward (out of the lens), also right-handed.
namespace kvar::device {

struct Vec2 {
    double x = 0, y = 0;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    // Exact component comparison with no tolerance, so results reached by different arithmetic may
    // compare unequal.
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator*(double s, const Vec3& v) { return v * s; }
constexpr double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: swapping the arguments flips the sign. x cross y gives +z, in keeping with
// right-handed axes.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// A zero-length vector comes back as zero instead of dividing by zero, so the result is not
// guaranteed to have unit length.
inline Vec3 Normalized(const Vec3& v) {
    const double l = Length(v);
    return l > 0 ? v / l : Vec3{};
}
// f is not clamped; values outside 0..1 extrapolate along the line through a and b.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, double f) { return a + (b - a) * f; }

// Single-precision vector for per-pixel work.
struct Vec3f {
    float x = 0, y = 0, z = 0;

    constexpr Vec3f() = default;
    constexpr Vec3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit because narrowing to float loses precision and should be visible at the call.
    explicit constexpr Vec3f(const Vec3& v)
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

    constexpr Vec3f operator+(const Vec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3f operator-(const Vec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3f operator*(float s) const { return {x * s, y * s, z * s}; }
};

constexpr float Dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// 3x3 matrix, row-major: m[row][col]; acts on column vectors.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    // The columns are the images of the local x, y and z axes. They must be orthonormal and
    // right-handed for the result to be a rotation.
    static Mat3 FromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
        Mat3 r;
        const Vec3 c[3] = {c0, c1, c2};
        for (int j = 0; j < 3; ++j) {
            r.m[0][j] = c[j].x;
            r.m[1][j] = c[j].y;
            r.m[2][j] = c[j].z;
        }
        return r;
    }
    // Rotation by `deg` degrees about a unit axis (right-hand rule).
    static Mat3 AxisAngle(const Vec3& axis, double deg) {
        // Rescaling accepts an axis of any non-zero length; a zero axis would leave just cos(deg)
        // on the diagonal, which is not a rotation in general.
        const Vec3 a = Normalized(axis);
        // Rodrigues' formula. For 90 degrees about y, c = 0, s = 1 and k = 1, so m[0][2] = 1 and
        // m[2][0] = -1: +z turns to +x and +x to -z.
        const double r = deg * M_PI / 180.0, c = std::cos(r), s = std::sin(r), k = 1 - c;
        Mat3 o;
        o.m[0][0] = c + a.x * a.x * k;
        o.m[0][1] = a.x * a.y * k - a.z * s;
        o.m[0][2] = a.x * a.z * k + a.y * s;
        o.m[1][0] = a.y * a.x * k + a.z * s;
        o.m[1][1] = c + a.y * a.y * k;
        o.m[1][2] = a.y * a.z * k - a.x * s;
        o.m[2][0] = a.z * a.x * k - a.y * s;
        o.m[2][1] = a.z * a.y * k + a.x * s;
        o.m[2][2] = c + a.z * a.z * k;
        return o;
    }
    Vec3 Column(int j) const { return {m[0][j], m[1][j], m[2][j]}; }
    Vec3 Row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    Vec3 operator*(const Vec3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    // Equals the inverse only while the matrix is a pure rotation.
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

// Unit quaternion (w, x, y, z), used to interpolate orientations.
struct Quat {
    double w = 1, x = 0, y = 0, z = 0;

    static Quat FromMatrix(const Mat3& r) {
        Quat q;
        const auto& m = r.m;
        const double tr = m[0][0] + m[1][1] + m[2][2];
        // For a rotation the trace is 4w² - 1, so s is 4w here; identity has trace 3, giving s = 4
        // and w = 1. With a trace of zero or less, the branches below divide by the largest of x,
        // y and z instead, which keeps s at about 2 or more.
        if (tr > 0) {
            const double s = std::sqrt(tr + 1.0) * 2;
            q = {0.25 * s, (m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s,
                 (m[1][0] - m[0][1]) / s};
        } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
            // Here s is 4|x|. A half turn about x has diagonal 1, -1, -1, so s = 4, x = 1 and w =
            // 0.
            const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
            q = {(m[2][1] - m[1][2]) / s, 0.25 * s, (m[0][1] + m[1][0]) / s,
                 (m[0][2] + m[2][0]) / s};
        } else if (m[1][1] > m[2][2]) {
            const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
            q = {(m[0][2] - m[2][0]) / s, (m[0][1] + m[1][0]) / s, 0.25 * s,
                 (m[1][2] + m[2][1]) / s};
        } else {
            const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
            q = {(m[1][0] - m[0][1]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s,
                 0.25 * s};
        }
        return q.Normalized();
    }
    // Needs a non-zero quaternion; unlike the vector version, it has no zero case.
    Quat Normalized() const {
        const double l = std::sqrt(w * w + x * x + y * y + z * z);
        return {w / l, x / l, y / l, z / l};
    }
    // Assumes unit length. Every term is a product of two components, so q and -q give the same
    // matrix.
    Mat3 ToMatrix() const {
        Mat3 r;
        r.m[0][0] = 1 - 2 * (y * y + z * z);
        r.m[0][1] = 2 * (x * y - w * z);
        r.m[0][2] = 2 * (x * z + w * y);
        r.m[1][0] = 2 * (x * y + w * z);
        r.m[1][1] = 1 - 2 * (x * x + z * z);
        r.m[1][2] = 2 * (y * z - w * x);
        r.m[2][0] = 2 * (x * z - w * y);
        r.m[2][1] = 2 * (y * z + w * x);
        r.m[2][2] = 1 - 2 * (x * x + y * y);
        return r;
    }
    static Quat Slerp(Quat a, Quat b, double f) {
        double d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
        // q and -q are the same orientation, so flipping one end makes the blend take the shorter
        // arc.
        if (d < 0) {
            b = {-b.w, -b.x, -b.y, -b.z};
            d = -d;
        }
        double ka = 1 - f, kb = f;
        // Nearly equal orientations keep the linear weights, because sin(th) approaches zero and
        // rounding could push d above 1, outside the domain of acos. The final normalisation
        // restores unit length.
        if (d < 0.9995) {
            const double th = std::acos(d), s = std::sin(th);
            // Halfway between orientations 90 degrees apart, th is 45 degrees and both weights are
            // about 0.541.
            ka = std::sin((1 - f) * th) / s;
            kb = std::sin(f * th) / s;
        }
        return Quat{ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y,
                    ka * a.z + kb * b.z}
            .Normalized();
    }
};

// Rigid transform: p_parent = rotation * p_local + translation.
struct RigidPose {
    Mat3 rotation;
    Vec3 translation;

    Vec3 Apply(const Vec3& p) const { return rotation * p + translation; }
    Vec3 ApplyDirection(const Vec3& d) const { return rotation * d; }
    RigidPose Inverse() const {
        // Solving q = R * p + t for p gives Rt * q - Rt * t, hence the rotated and negated offset.
        const Mat3 rt = rotation.Transposed();
        return {rt, -(rt * translation)};
    }
    // this ∘ local: first `local`, then this.
    RigidPose operator*(const RigidPose& local) const {
        // Expands R1 * (R2 * p + t2) + t1, so the local offset is rotated into the parent's axes
        // before this pose's own is added.
        return {rotation * local.rotation, rotation * local.translation + translation};
    }
};

}  // namespace kvar::device
