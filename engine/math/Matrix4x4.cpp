/*
 * Builds, inverts, multiplies and applies 4x4 matrices. Elements are separate named floats, and a
 * table of member pointers gives them the column-major index that the loops and row or column
 * accessors use. A default matrix is all zeros, so the builders write just the non-zero entries.
 * Rotate and LookAt go through TRS, whose matrices rotation and lossyScale can take apart again.
 * The determinant and the inverse share one cofactor routine.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

Matrix4x4::Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

namespace {

// Position in this table is row + column * 4, matching operator() in the header: index 6 is row 2,
// column 1, hence m21. Reordering entries would silently transpose or scramble all indexed access.
// Member pointers are used because indexing across separate members with a plain float pointer is
// not defined by the language.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

}  // namespace

// The mask keeps the lookup inside the table, so a bad index aliases another element instead of
// failing: 16 reads m00 and -1 reads m33. Likewise (4, 0) reaches index 4, which is m01.
float& Matrix4x4::operator[](int index) { return this->*kElements[index & 15]; }
float Matrix4x4::operator[](int index) const { return this->*kElements[index & 15]; }

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    for (int r = 0; r < 4; ++r) (*this)(r, i) = v[r];
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    for (int c = 0; c < 4; ++c) (*this)(i, c) = v[c];
}

namespace {

// Cofactor expansion over the 2x2 sub-determinants of the lower two rows; returns the
// determinant and fills the adjugate when `adj` is set.
float Adjugate(const Matrix4x4& m, Matrix4x4* adj) {
    float a[16];
    // All input is copied before anything is written, so adj may point at m itself.
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    float inv[16];
    // Entries 0, 4, 8 and 12 are the signed 3x3 minors of the first column, each written out as
    // six triple products. They come first because they are all that the determinant needs.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    // Expands along the first column. For a diagonal of 2, 3, 4, 1 the first minor is 3 * 4 * 1 =
    // 12, so det is 2 * 12 = 24.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // determinant() passes null and skips the twelve remaining cofactors.
    if (!adj) return det;
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    for (int i = 0; i < 16; ++i) (*adj)[i] = inv[i];
    return det;
}

}  // namespace

float Matrix4x4::determinant() const { return Adjugate(*this, nullptr); }

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 adj;
    float det = Adjugate(*this, &adj);
    // The test is for exactly zero, so a nearly singular matrix is still inverted, with large
    // entries. The isfinite check catches overflow and NaN from the products. Callers recognise
    // failure by the zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float k = 1.0f / det;
    // The inverse is the adjugate divided by the determinant. With the diagonal 2, 3, 4, 1, the
    // first entry is 12 / 24 = 0.5, the reciprocal of 2.
    for (int i = 0; i < 16; ++i) adj[i] *= k;
    return adj;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
    return t;
}

// Exact comparison: a matrix multiplied by its computed inverse may miss identity by rounding and
// return false here.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so a mirrored scale of (-2, 1, 1) is reported as (2, 1, 1).
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
            Vector3(m02, m12, m22).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Columns 2 and 1 are where the matrix sends +Z and +Y. LookRotation normalises what it
    // derives from them, which removes positive scale. The X column is not consulted, so a mirror
    // along X goes unnoticed.
    Vector3 forward(m02, m12, m22);
    Vector3 up(m01, m11, m21);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // For an affine matrix w is 1 and the result equals MultiplyPoint3x4. Under Perspective w is
    // -z, so points in the plane of the eye have w = 0 and give non-finite results.
    float k = 1.0f / w;
    return {x * k, y * k, z * k};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 m = identity();
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 m;
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    // Keeps w at 1 for points; the default of 0 would make MultiplyPoint divide by zero.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // The standard quaternion-to-matrix expansion, which assumes q has unit length and does not
    // normalise it. A 90 degree turn about +Y gives yy = wy = 1, hence m00 = m22 = 0, m02 = 1 and
    // m20 = -1: +Z is sent to +X.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each rotation column is multiplied by its own scale factor, which equals R * S without a
    // matrix product and makes the scale act before the rotation.
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // The cotangent of half the field of view: 90 degrees gives 1, so a view-space point with y =
    // -z lands on the top edge.
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    // With zNear = 1 and zFar = 3, m22 is -2 and m23 is -3. At z = -1 depth is (2 - 3) / 1 = -1,
    // and at z = -3 it is (6 - 3) / 3 = 1.
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w for the later divide. m33 must stay 0 for that, unlike in the affine
    // builders.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // The off-centre terms drop to zero when left = -right and bottom = -top, which leaves the
    // same form as Perspective.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m;
    // Maps the box linearly onto [-1, 1] on each axis, with w staying 1. Opposite bounds must
    // differ, or the divisions have a zero denominator.
    m.m00 = 2.0f / (right - left);
    m.m03 = -(right + left) / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // This places an object in the world; a view transform would need its inverse. When from
    // equals to, LookRotation falls back to identity and the translation remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product is collected in a separate matrix, so m = m * n works. Applied to a vector, b
    // acts before a.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // A NaN element makes a matrix unequal even to itself, while 0 and -0 compare equal.
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace Engine
