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

// ToByte (RasterKernels.h) of lanes that are known to lie in [0, 1 + 1/512): its clamp would
// change none of their bytes (a lane just above 1 still truncates to 255), so it is left out.
[[gnu::always_inline]] inline void StoreUnitPixel(std::uint8_t* p, F4 v) {
    const I4 q = __builtin_convertvector(v * 255.0f + 0.5f, I4);
#if defined(__SSE2__)
    const __m128i w = _mm_packs_epi32(reinterpret_cast<__m128i>(q), reinterpret_cast<__m128i>(q));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    std::memcpy(p, &bytes, 4);
#else
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(q[i]);
#endif
}

// ToByte (RasterKernels.h) of each lane, stored as one RGBA pixel.
[[gnu::always_inline]] inline void StorePixel(std::uint8_t* p, F4 v) {
    const F4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
    v = v < zero ? zero : v;
    v = v > one ? one : v;
    StoreUnitPixel(p, v);
}

// Copies n RGBA pixels into a target row. The target is far larger than the caches, so the
// aligned middle of the row goes out with streaming stores, which do not first read the lines
// they overwrite; call StreamFence before the rows are handed on. (Sanitizer builds use plain
// copies, which the sanitizers check.)
inline void StreamPixels(std::uint8_t* dst, const std::uint32_t* src, std::size_t n) {
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    std::size_t i = 0;
    while (i < n && (reinterpret_cast<std::uintptr_t>(dst + 4 * i) & 15) != 0) {
        std::memcpy(dst + 4 * i, src + i, 4);
        ++i;
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * i), v);
    }
    if (i < n) std::memcpy(dst + 4 * i, src + i, (n - i) * 4);
#else
    std::memcpy(dst, src, n * 4);
#endif
}

// Orders the streaming stores before whatever the thread does next (handing its rows on).
inline void StreamFence() {
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    _mm_sfence();
#endif
}

}  // namespace Engine::Raster::PixelStore
