/*
 * A colour value type whose arithmetic works channel by channel, alpha included, and does not
 * clamp, so results may leave [0, 1]. Lerp limits t and leaves the mixing to LerpUnclamped.
 * Comparison goes through the Vector4 conversion and takes its tolerance from there.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A linear RGBA colour with float channels, nominally in [0, 1]. == is approximate, as for
// Vector4 (distance below 1e-5).
struct Color {
    // A default colour equals clear(), transparent black, while the constructor with three
    // channels gives an opaque one.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not the pure (1, 1, 0): green is 235/255 and blue 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Indices 0, 1 and 2 pick r, g and b; every other value, not just 3, picks a.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Perceived brightness (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha takes no part, so clear() and black() both give 0.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: from 0.2 to 0.6 at t = 2 gives 1.0.
    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too: white() * 0.5f is (0.5, 0.5, 0.5, 0.5), not an opaque grey.
    friend constexpr Color operator*(const Color& x, float k) {
        return {x.r * k, x.g * k, x.b * k, x.a * k};
    }
    friend constexpr Color operator*(float k, const Color& x) { return x * k; }
    friend constexpr Color operator/(const Color& x, float k) {
        return {x.r / k, x.g / k, x.b / k, x.a / k};
    }
    // The tolerance makes this not transitive: x may equal y and y equal z while x differs from z.
    friend bool operator==(const Color& x, const Color& y) {
        return static_cast<Vector4>(x) == static_cast<Vector4>(y);
    }
    friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

}  // namespace Engine
