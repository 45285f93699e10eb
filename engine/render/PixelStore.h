#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The colour of one pixel as four floats (r, g, b, a) in one register, for the row kernels
// (AlignedKernels): lane by lane the same IEEE operations as the scalar code, in the same
// order, so a kernel that works on F4 gives the scalar path's bytes.
namespace Engine::Raster::PixelStore {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

// Each lane clamped to [0, 1] as ToByte (RasterKernels.h) clamps it.
[[gnu::always_inline]] inline F4 Clamp01(F4 v) {
#if defined(__SSE2__)
    // max / min keep v unless it is outside (a -0 becomes +0: the same byte).
    return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
#else
    const F4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
    v = v < zero ? zero : v;
    return v > one ? one : v;
#endif
}

// ToByte's rounding of lanes in [0, 1 + 1/512), as 32-bit lanes: its clamp would change none
// of their bytes (a lane just above 1 still truncates to 255), so it is left out.
[[gnu::always_inline]] inline I4 UnitToBytes(F4 v) {
    return __builtin_convertvector(v * 255.0f + 0.5f, I4);
}

// Four pixels' UnitToBytes lanes stored as 16 bytes.
[[gnu::always_inline]] inline void StorePixels4(std::uint8_t* p, I4 a, I4 b, I4 c, I4 d) {
#if defined(__SSE2__)
    const __m128i ab = _mm_packs_epi32(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b));
    const __m128i cd = _mm_packs_epi32(reinterpret_cast<__m128i>(c), reinterpret_cast<__m128i>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(ab, cd));
#else
    const I4 all[4] = {a, b, c, d};
    for (int k = 0; k < 16; ++k) p[k] = static_cast<std::uint8_t>(all[k / 4][k % 4]);
#endif
}

// One pixel's UnitToBytes lanes stored as 4 bytes.
[[gnu::always_inline]] inline void StorePixel(std::uint8_t* p, I4 q) {
#if defined(__SSE2__)
    const __m128i w = _mm_packs_epi32(reinterpret_cast<__m128i>(q), reinterpret_cast<__m128i>(q));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    std::memcpy(p, &bytes, 4);
#else
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(q[i]);
#endif
}

// Pixels lo..hi of a row from f(i) (the UnitToBytes lanes of pixel i), four at a time.
template <class F>
[[gnu::always_inline]] inline void StoreSpan(std::uint8_t* row, std::int64_t lo, std::int64_t hi, F f) {
    std::int64_t i = lo;
    for (; i + 3 <= hi; i += 4) StorePixels4(row + 4 * i, f(i), f(i + 1), f(i + 2), f(i + 3));
    for (; i <= hi; ++i) StorePixel(row + 4 * i, f(i));
}

}  // namespace Engine::Raster::PixelStore
