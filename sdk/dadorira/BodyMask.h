#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dadorira/ARBody.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// A copy of one body's mask confidence, taken in the frame step in which the platform's buffer
// is valid and published whole with its own size: the platform releases its buffer at the next
// session update, so whoever reads the mask later reads this copy. Immutable; shareable.
class BodyMask {
public:
    // The largest mask taken (a 4K camera texture); a buffer claiming more is refused.
    static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

    // Copies the buffer; null when it is empty or its size is not a sane one.
    static std::shared_ptr<const BodyMask> Copy(const Platform::DaDorira::ARBodyMaskConfidence& buffer);
    BodyMask(std::int32_t width, std::int32_t height, std::vector<float> confidence);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // width x height values, row after row from the picture's top.
    const std::vector<float>& confidence() const { return confidence_; }

    // A confidence as a texel: the low 8 bits of value x 255 truncated toward zero (1.0 gives
    // 255, 0.5 gives 127).
    static std::uint8_t ToByte(float confidence);
    // Every value through ToByte, into `out` (resized to width x height).
    void ToBytes(std::vector<std::uint8_t>& out) const;
    // Nearest sampling down to width x height: element (c + width * r) takes the value at column
    // c * (this width / width) and row r * (this height / height), integer divisions.
    std::vector<float> Reduced(std::int32_t width, std::int32_t height) const;

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<float> confidence_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
