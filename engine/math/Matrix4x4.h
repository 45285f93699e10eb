#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A 4x4 float matrix acting on column vectors (M * v), as the engine's: mRC is row R, column
// C; the translation of an affine matrix is column 3. operator[] indexes column-major.
//
// Projection matrices follow the engine's (OpenGL) convention: view space looks down -Z and
// clip-space depth runs from -1 at the near plane to +1 at the far plane. (The engine's camera
// view matrix flips Z from its left-handed world into that space.)
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // Builds from four columns.
    Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3);

    static Matrix4x4 identity();
    static constexpr Matrix4x4 zero() { return {}; }

    float& operator[](int index);
    float operator[](int index) const;
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& v);
    void SetRow(int i, const Vector4& v);

    float determinant() const;
    // The general inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;
    // The rotation of an affine TRS matrix (scale removed).
    Quaternion rotation() const;
    // Lengths of the first three columns: exact for TRS matrices without shear.
    Vector3 lossyScale() const;

    // Transforms a point with the full matrix, dividing by w (projections).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Transforms a point with the affine part only (no projective divide): faster, for TRS.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transforms a direction by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    // Perspective projection; fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Off-centre perspective projection from the near-plane rectangle.
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // An object matrix placed at `from` whose forward (+Z) looks at `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    // Exact element-wise comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

}  // namespace Engine
