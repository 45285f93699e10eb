#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

// YUV to RGB as camera NV21 frames need it: BT.601, limited range (Y 16..235, U and V
// 16..240). Pure, any thread; inline, because viewers convert every pixel of a frame.
class YuvConversion {
public:
    struct Rgb {
        float r, g, b;
    };
    // The colour on the 0..1 scale before it is clamped to that range:
    //   r = (Luma(y) + RedV(v)) / 255, g = (Luma(y) - GreenU(u) - GreenV(v)) / 255,
    //   b = (Luma(y) + BlueU(u)) / 255.
    static Rgb Bt601LimitedUnclamped(std::uint8_t y, std::uint8_t u, std::uint8_t v) {
        const float c = Luma(y);
        const float r = c + RedV(v);
        const float g = c - GreenU(u) - GreenV(v);
        const float b = c + BlueU(u);
        constexpr float k = 1.0f / 255.0f;
        return {r * k, g * k, b * k};
    }
    static Color Bt601Limited(std::uint8_t y, std::uint8_t u, std::uint8_t v) {
        const Rgb c = Bt601LimitedUnclamped(y, u, v);
        return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f};
    }

    // The terms of the sums above, one byte each (kernels that convert many pixels keep them
    // in tables).
    static float Luma(std::uint8_t y) { return (static_cast<float>(y) - 16.0f) * (255.0f / 219.0f); }
    static float RedV(std::uint8_t v) { return 1.596027f * (static_cast<float>(v) - 128.0f); }
    static float GreenU(std::uint8_t u) { return 0.391762f * (static_cast<float>(u) - 128.0f); }
    static float GreenV(std::uint8_t v) { return 0.812968f * (static_cast<float>(v) - 128.0f); }
    static float BlueU(std::uint8_t u) { return 2.017232f * (static_cast<float>(u) - 128.0f); }
};

}  // namespace Engine
