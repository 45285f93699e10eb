#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
// s in every lane (a broadcast: FV{} + s would cost an addition and turn -0 into +0).
inline FV Splat(float s) {
#if defined(__AVX2__)
    return reinterpret_cast<FV>(_mm256_set1_ps(s));
#elif defined(__SSE2__)
    return reinterpret_cast<FV>(_mm_set1_ps(s));
#else
    FV v;
    for (int k = 0; k < kLanes; ++k) v[k] = s;
    return v;
#endif
}
inline UV Splat(uint32_t s) { return UV{} + s; }
inline IV SplatInt(int32_t s) { return IV{} + s; }
// first, first + 1, ... in lane order.
inline UV Iota(uint32_t first) {
    // A constant plus a splat: lane-by-lane inserts would go through memory.
#if defined(__AVX2__)
    constexpr UV kSteps = {0, 1, 2, 3, 4, 5, 6, 7};
#else
    constexpr UV kSteps = {0, 1, 2, 3};
#endif
    return kSteps + first;
}

// Lane-wise choice: mask lanes all ones pick a, zero pick b.
inline FV Select(IV mask, FV a, FV b) { return mask ? a : b; }
inline UV Select(IV mask, UV a, UV b) { return mask ? a : b; }
inline IV Select(IV mask, IV a, IV b) { return mask ? a : b; }
// a < b ? a : b and a > b ? a : b; the min and max instructions pick the second operand on
// ties and NaNs, exactly as these do.
#if defined(__AVX2__)
inline FV Min(FV a, FV b) { return reinterpret_cast<FV>(_mm256_min_ps(a, b)); }
inline FV Max(FV a, FV b) { return reinterpret_cast<FV>(_mm256_max_ps(a, b)); }
#elif defined(__SSE2__)
inline FV Min(FV a, FV b) { return reinterpret_cast<FV>(_mm_min_ps(a, b)); }
inline FV Max(FV a, FV b) { return reinterpret_cast<FV>(_mm_max_ps(a, b)); }
#else
inline FV Min(FV a, FV b) { return a < b ? a : b; }
inline FV Max(FV a, FV b) { return a > b ? a : b; }
#endif
inline int MoveMask(IV mask) {
#if defined(__AVX2__)
    return _mm256_movemask_ps(reinterpret_cast<__m256>(mask));
#elif defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask));
#else
    int bits = 0;
    for (int k = 0; k < kLanes; ++k) bits |= (mask[k] != 0) << k;
    return bits;
#endif
}
inline bool All(IV mask) { return MoveMask(mask) == (1 << kLanes) - 1; }
inline bool Any(IV mask) { return MoveMask(mask) != 0; }

// Each lane's pair partner (lanes 0 1, 2 3, ... swapped).
inline IV PairSwap(IV v) {
#if defined(__AVX2__)
    return __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
#else
    return __builtin_shufflevector(v, v, 1, 0, 3, 2);
#endif
}
// Every even lane copied into the odd lane after it; a mask of the even lanes.
inline FV EvenToPairs(FV v) {
#if defined(__AVX2__)
    return __builtin_shufflevector(v, v, 0, 0, 2, 2, 4, 4, 6, 6);
#else
    return __builtin_shufflevector(v, v, 0, 0, 2, 2);
#endif
}
inline IV EvenLanes() {
    IV m;
    for (int k = 0; k < kLanes; ++k) m[k] = k % 2 == 0 ? -1 : 0;
    return m;
}

// Float to int, truncating toward zero (values must fit in int32); int to float.
inline IV ToInt(FV v) { return __builtin_convertvector(v, IV); }
inline FV ToFloat(IV v) { return __builtin_convertvector(v, FV); }
inline FV ToFloat(UV v) { return __builtin_convertvector(__builtin_convertvector(v, IV), FV); }
// Largest integer not above v.
inline IV FloorToInt(FV v) {
#if defined(__AVX2__)
    return ToInt(reinterpret_cast<FV>(_mm256_floor_ps(v)));
#else
    const IV t = ToInt(v);
    return t + (ToFloat(t) > v);  // the mask is -1 where truncation went up
#endif
}

// Nearest integer, halves away from zero.
inline IV RoundToInt(FV v) { return ToInt(v + Select(v < Splat(0.0f), Splat(-0.5f), Splat(0.5f))); }
inline IV Clamp(IV v, int32_t lo, int32_t hi) {
    const IV l = SplatInt(lo), h = SplatInt(hi);
    return v < l ? l : (v > h ? h : v);
}

// The sum of the four bytes of every lane.
inline UV ByteSums(UV v) {
#if defined(__AVX2__)
    const __m256i pairs = _mm256_maddubs_epi16(reinterpret_cast<__m256i>(v), _mm256_set1_epi8(1));
    return reinterpret_cast<UV>(_mm256_madd_epi16(pairs, _mm256_set1_epi16(1)));
#else
    return (v & 0xffU) + ((v >> 8) & 0xffU) + ((v >> 16) & 0xffU) + (v >> 24);
#endif
}
// Per lane a0 * lo16(x) + a1 * hi16(x), the halves taken as signed 16-bit numbers.
inline IV MulAddPairs(IV x, int16_t a0, int16_t a1) {
#if defined(__AVX2__)
    return reinterpret_cast<IV>(_mm256_madd_epi16(
        reinterpret_cast<__m256i>(x),
        _mm256_set1_epi32(
            static_cast<int32_t>(static_cast<uint16_t>(a0) | static_cast<uint32_t>(a1) << 16))));
#else
    return SplatInt(a0) * ((x << 16) >> 16) + SplatInt(a1) * (x >> 16);
#endif
}

// Bytes base[index[k]] (index >= 0) for the even lanes, each copied to the odd lane after it:
// texels of neighbouring pixel pairs, at half the loads.
inline IV GatherBytePairs(const uint8_t* base, IV index) {
#if defined(__AVX2__)
    // The even lanes' indices side by side, two to a 64-bit word (indices are never negative).
    const __m128i even = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
        reinterpret_cast<__m256i>(index), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(even));
    const uint64_t b = static_cast<uint64_t>(_mm_extract_epi64(even, 1));
    const uint64_t packed =
        uint64_t(base[static_cast<uint32_t>(a)]) | uint64_t(base[a >> 32]) << 16 |
        uint64_t(base[static_cast<uint32_t>(b)]) << 32 | uint64_t(base[b >> 32]) << 48;
    const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(packed * 0x0101u));
    return reinterpret_cast<IV>(_mm256_cvtepu8_epi32(bytes));
#else
    // Plain byte loads, packed in a scalar register and moved into the vector at once: cheaper
    // than hardware gathers or lane inserts, and no byte stores that a wide load must wait for.
    int32_t at[kLanes];
    std::memcpy(at, &index, sizeof at);
    using Packed = std::conditional_t<kLanes == 8, uint64_t, uint32_t>;
    Packed packed = 0;
    for (int k = 0; k < kLanes; k += 2) {
        packed |= static_cast<Packed>(base[at[k]] * 0x0101u) << (8 * k);
    }
    using Bytes = uint8_t __attribute__((vector_size(kLanes)));
    Bytes v;
    std::memcpy(&v, &packed, sizeof v);
    return __builtin_convertvector(v, IV);
#endif
}
// The low byte (low two bytes) of every lane, packed: lanes must hold values that fit.
using BV = uint8_t __attribute__((vector_size(kLanes)));
inline BV ToBytes(IV v) {
    using Bytes = uint8_t __attribute__((vector_size(4 * kLanes)));
    const Bytes b = reinterpret_cast<Bytes>(v);
#if defined(__AVX2__)
    return __builtin_shufflevector(b, b, 0, 4, 8, 12, 16, 20, 24, 28);
#else
    return __builtin_shufflevector(b, b, 0, 4, 8, 12);
#endif
}
inline SV ToShort(IV v) {
    using Shorts = int16_t __attribute__((vector_size(4 * kLanes)));
    const Shorts h = reinterpret_cast<Shorts>(v);
#if defined(__AVX2__)
    return __builtin_shufflevector(h, h, 0, 2, 4, 6, 8, 10, 12, 14);
#else
    return __builtin_shufflevector(h, h, 0, 2, 4, 6);
#endif
}
// base[index[k]] in every lane.
inline FV GatherFloats(const float* base, IV index) {
#if defined(__AVX2__)
    return reinterpret_cast<FV>(_mm256_i32gather_ps(base, reinterpret_cast<__m256i>(index), 4));
#else
    FV r;
    for (int k = 0; k < kLanes; ++k) r[k] = base[index[k]];
    return r;
#endif
}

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
