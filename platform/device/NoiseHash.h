#pragma once

#include <cstdint>

// Counter-based random numbers: every value is a pure function of its inputs (seed, frame,
// pixel), so results never depend on thread count or evaluation order.
namespace kvar::device::noise {

// A strong 32-bit integer permutation (two multiply-xorshift rounds); U is uint32_t or a vector
// of them (the renderers' lanes), with the same result lane by lane.
template <class U>
constexpr U Mix32x(U x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
constexpr uint32_t Mix32(uint32_t x) { return Mix32x(x); }

constexpr uint64_t Mix64(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// Per-frame key of a stream: mixes the scenario seed, a stream salt and the frame's time.
constexpr uint32_t FrameKey(uint64_t seed, uint32_t salt, int64_t timeNs) {
    return static_cast<uint32_t>(
        Mix64(Mix64(seed ^ (static_cast<uint64_t>(salt) << 48)) ^ static_cast<uint64_t>(timeNs)));
}

// Uniform in [0, 1) from 32 bits.
constexpr float Uniform(uint32_t bits) {
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

// Random 32 bits of one pixel of a frame; U as for Mix32x. Loops over consecutive pixels may
// step pixel * kPixelWeight by kPixelWeight per pixel (modulo 2^32) and call PixelBitsOfProduct.
inline constexpr uint32_t kPixelWeight = 0x9E3779B9U;
template <class U>
inline U PixelBitsOfProduct(uint32_t frameKey, U pixelTimesWeight) {
    return Mix32x(pixelTimesWeight ^ frameKey);
}
template <class U>
inline U PixelBitsx(uint32_t frameKey, U pixel) {
    return PixelBitsOfProduct(frameKey, pixel * kPixelWeight);
}
// Near-Gaussian noise from 32 bits: the sum of the four bytes (Irwin-Hall), 0..1020 with mean
// 510 and standard deviation 147.8005; (sum - 510) / 147.8005 is standard normal within +-3.45.
template <class U>
inline U GaussSumx(U bits) {
    return (bits & 0xffU) + ((bits >> 8) & 0xffU) + ((bits >> 16) & 0xffU) + (bits >> 24);
}

}  // namespace kvar::device::noise
