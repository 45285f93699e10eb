#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// Float and int vectors of kLanes lanes (GCC/Clang vector extensions) for the per-pixel loops,
// which the compiler does not vectorise by itself once they hold selects: 8 lanes where the
// library is built for AVX2, else 4. Every lane computes exactly what scalar IEEE code would,
// so results do not depend on the lane count, the machine or the thread that ran them.
// Forces inlining of the small lambdas of the pixel loops, so that vectors stay in registers.
#define KVAR_INLINE __attribute__((always_inline))

namespace kvar::device::simd {

#if defined(__AVX2__)
inline constexpr int kLanes = 8;
#else
inline constexpr int kLanes = 4;
#endif

using FV = float __attribute__((vector_size(4 * kLanes)));
using IV = int32_t __attribute__((vector_size(4 * kLanes)));
using UV = uint32_t __attribute__((vector_size(4 * kLanes)));
using SV = int16_t __attribute__((vector_size(2 * kLanes)));

inline FV Load(const float* p) {
    FV v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline UV Load(const uint32_t* p) {
    UV v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, FV v) { std::memcpy(p, &v, sizeof v); }
inline void Store(uint32_t* p, UV v) { std::memcpy(p, &v, sizeof v); }
inline FV Splat(float s) { return FV{} + s; }
inline UV Splat(uint32_t s) { return UV{} + s; }
inline IV SplatInt(int32_t s) { return IV{} + s; }
// first, first + 1, ... in lane order.
inline UV Iota(uint32_t first) {
    UV v;
    for (int k = 0; k < kLanes; ++k) v[k] = first + static_cast<uint32_t>(k);
    return v;
}

// Lane-wise choice: mask lanes all ones pick a, zero pick b.
inline FV Select(IV mask, FV a, FV b) { return mask ? a : b; }
inline UV Select(IV mask, UV a, UV b) { return mask ? a : b; }
inline IV Select(IV mask, IV a, IV b) { return mask ? a : b; }
inline FV Min(FV a, FV b) { return a < b ? a : b; }
inline FV Max(FV a, FV b) { return a > b ? a : b; }
inline bool All(IV mask) {
    int32_t all = -1;
    for (int k = 0; k < kLanes; ++k) all &= mask[k];
    return all != 0;
}
inline bool Any(IV mask) {
    int32_t any = 0;
    for (int k = 0; k < kLanes; ++k) any |= mask[k];
    return any != 0;
}

// Float to int, truncating toward zero (values must fit in int32); int to float.
inline IV ToInt(FV v) { return __builtin_convertvector(v, IV); }
inline FV ToFloat(IV v) { return __builtin_convertvector(v, FV); }
inline FV ToFloat(UV v) { return __builtin_convertvector(__builtin_convertvector(v, IV), FV); }
// Largest integer not above v.
inline IV FloorToInt(FV v) {
    const IV t = ToInt(v);
    return t + (ToFloat(t) > v);  // the mask is -1 where truncation went up
}
// Nearest integer, halves away from zero.
inline IV RoundToInt(FV v) { return ToInt(v + Select(v < Splat(0.0f), Splat(-0.5f), Splat(0.5f))); }
inline IV Clamp(IV v, int32_t lo, int32_t hi) {
    const IV l = SplatInt(lo), h = SplatInt(hi);
    return v < l ? l : (v > h ? h : v);
}
inline SV ToShort(IV v) { return __builtin_convertvector(v, SV); }

// Bytes base[index[k]] in every lane, as ints. AVX2 gathers four bytes per lane: base must be
// readable three bytes past the largest index.
inline IV GatherBytes(const uint8_t* base, IV index) {
#if defined(__AVX2__)
    const __m256i words =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), reinterpret_cast<__m256i>(index), 1);
    return IV(words) & 0xff;
#else
    IV r;
    for (int k = 0; k < kLanes; ++k) r[k] = base[index[k]];
    return r;
#endif
}
using BV = uint8_t __attribute__((vector_size(kLanes)));
inline BV ToBytes(IV v) { return __builtin_convertvector(v, BV); }

inline FV Sqrt(FV v) {
#if defined(__AVX2__)
    return _mm256_sqrt_ps(v);
#elif defined(__SSE2__)
    return _mm_sqrt_ps(v);
#else
    FV r;
    for (int k = 0; k < kLanes; ++k) r[k] = std::sqrt(v[k]);
    return r;
#endif
}

}  // namespace kvar::device::simd
