#pragma once

#include <cstdint>

// Counter-based random numbers: every value is a pure function of its inputs (seed, frame,
// pixel), so results never depend on thread count or evaluation order.
namespace kvar::device::noise {

// A strong 32-bit integer permutation (two multiply-xorshift rounds).
constexpr uint32_t Mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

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

// Random 32 bits of one pixel of a frame.
constexpr uint32_t PixelBits(uint32_t frameKey, uint32_t pixel) {
    return Mix32(pixel * 0x9E3779B9U ^ frameKey);
}

// Uniform in [0, 1) from 32 bits.
constexpr float Uniform(uint32_t bits) {
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

// Approximately standard normal from 32 bits: the sum of the four bytes (Irwin-Hall), scaled to
// unit variance. Bounded: |value| <= kGaussBound.
inline constexpr float kGaussBound = 3.4506f;
constexpr float Gauss(uint32_t bits) {
    const int sum = static_cast<int>((bits & 0xff) + ((bits >> 8) & 0xff) + ((bits >> 16) & 0xff) +
                                     (bits >> 24));
    return static_cast<float>(sum - 510) * (1.0f / 147.8005f);
}

// The same functions on four lanes at once (identical results lane by lane).
template <class U>
inline U Mix32x(U x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
template <class U>
inline U PixelBitsx(uint32_t frameKey, U pixel) {
    return Mix32x((pixel * 0x9E3779B9U) ^ frameKey);
}
template <class U>
inline U GaussSumx(U bits) {  // byte sum of Gauss, before centring and scaling
    return (bits & 0xffU) + ((bits >> 8) & 0xffU) + ((bits >> 16) & 0xffU) + (bits >> 24);
}

}  // namespace kvar::device::noise
