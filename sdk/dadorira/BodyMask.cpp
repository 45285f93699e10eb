/*
 * Turns the platform's short-lived confidence buffer into an owned copy, and that copy into
 * texture bytes or a smaller grid. Copy checks the buffer before reading it; the constructor then
 * fixes the element count that ToBytes and Reduced index by.
 */
#include "sdk/dadorira/BodyMask.h"

#include <cmath>

namespace Vantrix::ThirdParty::DaDoriraConnector {

std::shared_ptr<const BodyMask> BodyMask::Copy(const Platform::DaDorira::ARBodyMaskConfidence& buffer) {
    if (!buffer.data || buffer.width <= 0 || buffer.height <= 0) return nullptr;
    // Multiplied in 64 bits: 65536 x 65536 would not fit in 32. Only the product is limited, so
    // 8192 x 2048 still passes.
    const std::int64_t pixels = static_cast<std::int64_t>(buffer.width) * buffer.height;
    if (pixels > kMaxPixels) return nullptr;
    return std::make_shared<const BodyMask>(buffer.width, buffer.height,
                                            std::vector<float>(buffer.data, buffer.data + pixels));
}

BodyMask::BodyMask(std::int32_t width, std::int32_t height, std::vector<float> confidence)
    : width_(width), height_(height), confidence_(std::move(confidence)) {
    // Pads with zeros or cuts, so the vector always matches the size.
    confidence_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

std::uint8_t BodyMask::ToByte(float confidence) {
    // Out-of-range values (a NaN, a huge float) would make the integer conversion undefined;
    // the platform gives 0..1.
    const float scaled = confidence * 255.0f;
    // Written as a negated range test because comparisons with NaN are false, which sends NaN to 0
    // as well.
    if (!(scaled > -2147483648.0f && scaled < 2147483647.0f)) return 0;
    // Wraps instead of clamping: 1.5 gives 382, stored as 126.
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(scaled) & 0xff);
}

void BodyMask::ToBytes(std::vector<std::uint8_t>& out) const {
    out.resize(confidence_.size());
    for (std::size_t i = 0; i < confidence_.size(); ++i) out[i] = ToByte(confidence_[i]);
}

std::vector<float> BodyMask::Reduced(std::int32_t width, std::int32_t height) const {
    if (width <= 0 || height <= 0) return {};
    // For 256 x 192 down to 64 x 48 both steps are 4, so c = 1, r = 2 reads element 4 + 8 * 256 =
    // 2052.
    const std::int32_t stepX = width_ / width, stepY = height_ / height;
    std::vector<float> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t c = 0; c < width; ++c)
            out[static_cast<std::size_t>(c) + static_cast<std::size_t>(width) * r] =
                confidence_[static_cast<std::size_t>(c) * stepX + static_cast<std::size_t>(r) * stepY * width_];
    return out;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
