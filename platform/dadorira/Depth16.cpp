/*
 * Converts a ToF frame, two bytes per pixel with the low byte first, into DEPTH16 samples of the
 * same dimensions.
 */
#include "platform/dadorira/Depth16.h"

#include <algorithm>
#include <cmath>

namespace Platform::DaDorira {

Depth16Image Depth16::FromTof(const kvar::device::TofFrame& frame, double amplitudeMax) {
    Depth16Image image;
    image.width = frame.width;
    image.height = frame.height;
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    image.samples.assign(pixels, 0);
    // Buffers too short for the stated size give an image of zeros, meaning no depth anywhere.
    if (frame.depth.size() < pixels * 2 || frame.confidence.size() < pixels * 2) return image;
    for (std::size_t i = 0; i < pixels; ++i) {
        const int mm = static_cast<std::int16_t>(frame.depth[2 * i] | frame.depth[2 * i + 1] << 8);
        if (mm <= 0 || mm > kMaxMillimetres) continue;
        const int amplitude = static_cast<std::int16_t>(frame.confidence[2 * i] | frame.confidence[2 * i + 1] << 8);
        const double share = amplitudeMax > 0 ? amplitude / amplitudeMax : 0;
        // With amplitudeMax 1000, amplitude 500 gives 1 + 3 = 4; the clamp holds negative
        // amplitudes at 1 and excessive ones at 7.
        const auto confidence = static_cast<std::uint8_t>(std::clamp(1L + std::lround(share * 6), 1L, 7L));
        image.samples[i] = Pack(static_cast<std::uint16_t>(mm), confidence);
    }
    return image;
}

}  // namespace Platform::DaDorira
