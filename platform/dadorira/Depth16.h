#pragma once

#include <cstdint>

#include "platform/dadorira/NativeFrameStore.h"
#include "platform/device/FrameTypes.h"

namespace Platform::DaDorira {

// The DEPTH16 sample format: the distance in millimetres in the low 13 bits (0 = no depth,
// at most 8191), a confidence in the top 3 bits (0 with no depth, else 1 (lowest) .. 7).
struct Depth16 {
    static constexpr std::uint16_t kMaxMillimetres = 0x1fff;

    static std::uint16_t Millimetres(std::uint16_t sample) { return sample & kMaxMillimetres; }
    static std::uint8_t Confidence(std::uint16_t sample) { return static_cast<std::uint8_t>(sample >> 13); }
    static std::uint16_t Pack(std::uint16_t millimetres, std::uint8_t confidence) {
        return static_cast<std::uint16_t>((millimetres & kMaxMillimetres) | ((confidence & 7u) << 13));
    }
    // A ToF frame as the platform delivers it: depth beyond 8191 mm is none; the confidence
    // grows with the return amplitude (0..amplitudeMax).
    static Depth16Image FromTof(const kvar::device::TofFrame& frame, double amplitudeMax);
};

}  // namespace Platform::DaDorira
