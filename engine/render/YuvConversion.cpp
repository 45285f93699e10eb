/*
 * Turns one limited-range YUV sample into an opaque RGB colour, clamping each channel because some
 * byte combinations land outside 0..1.
 */
#include "engine/render/YuvConversion.h"

#include "engine/math/Mathf.h"

namespace Engine {

Color YuvConversion::Bt601Limited(std::uint8_t y, std::uint8_t u, std::uint8_t v) {
    // Stretches 16..235 to 0..255: y = 235 gives 219 * 255 / 219 = 255.
    const float c = (static_cast<float>(y) - 16.0f) * (255.0f / 219.0f);
    const float d = static_cast<float>(u) - 128.0f;
    const float e = static_cast<float>(v) - 128.0f;
    const float r = c + 1.596027f * e;
    const float g = c - 0.391762f * d - 0.812968f * e;
    const float b = c + 2.017232f * d;
    constexpr float k = 1.0f / 255.0f;
    return {Mathf::Clamp01(r * k), Mathf::Clamp01(g * k), Mathf::Clamp01(b * k), 1.0f};
}

}  // namespace Engine
