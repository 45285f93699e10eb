/*
 * Stateless scalar maths on which the vector, quaternion and matrix code builds. Thin wrappers
 * forward to the C++ maths library, and the interpolation, wrapping and angle helpers are layered
 * on top of them. Repeat is the root of the periodic functions: PingPong folds its result,
 * DeltaAngle recentres it, and LerpAngle and MoveTowardsAngle then work on that shortest
 * difference. Trigonometric wrappers take and return radians, while DeltaAngle and the functions
 * built on it use degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Scalar helpers in the engine's conventions: angles in degrees unless a name says otherwise,
// single precision. Every function is pure and callable from any thread.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, as the engine's Mathf.Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive and gives 1, so the result is never 0; SignedAngle in Vector2 relies
    // on this for opposite vectors.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Rounds half to even, as the engine does.
    static float Round(float v) { return std::nearbyint(v); }
    // Floors before the cast because a bare cast truncates toward zero: -0.5 must become -1, not
    // 0. The floored value has to fit in an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v) {
        // Descending ranges work too, because both differences change sign: a = 10, b = 0, v = 7.5
        // gives -2.5 / -10 = 0.25.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself avoids overshoot and makes the last step land exactly. A
        // negative maxDelta fails this test and moves current away from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion eases in and out: t = 0.25
        // becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Equal within a few float steps of the larger magnitude, as the engine's Approximately.
    static bool Approximately(float a, float b) {
        // The relative tolerance shrinks to nothing near zero, so the Epsilon term keeps 0 equal
        // to 0 under the strict comparison.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // v wrapped into [0, length).
    static float Repeat(float v, float length) {
        // Flooring the quotient makes negative input wrap upward: v = -30 with length 360 floors
        // to -1 and gives 330. The clamp absorbs rounding error.
        return Clamp(v - std::floor(v / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a period of twice the length into a triangle wave: t = 4 with length 3 stays 4,
        // then 3 - |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // Turns the long way round into the short one: from 10 to 350, d is 340 and becomes -20.
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        // Within reach, target is returned as given, without wrapping. Otherwise the result
        // continues from current and may leave [0, 360): 350 toward 10 by 15 gives 365.
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    // v & (v - 1) clears the lowest set bit, leaving zero when there was a single one. The v > 0
    // test rejects 0 and negative numbers.
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    static int NextPowerOfTwo(int v) {
        // Finds the smallest power of two not below v, so 5 gives 8. The loop stops at 2^30
        // because another shift would overflow int; larger inputs therefore return 2^30.
        if (v <= 1) return 1;
        int p = 1;
        while (p < v && p < (1 << 30)) p <<= 1;
        return p;
    }
    static int ClosestPowerOfTwo(int v) {
        int next = NextPowerOfTwo(v);
        int prev = next >> 1;
        // A tie goes up: 5 lies nearer to 4, but 6 is 2 away from both 4 and 8 and gives 8. An
        // input of 0 gives 0, since next is 1 and prev is 0.
        return (v - prev) < (next - v) ? prev : next;
    }
};

}  // namespace Engine
