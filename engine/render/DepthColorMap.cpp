/*
 * Turns a raw depth sample into a colour: Shade masks and normalises the distance, and Ramp blends
 * the two nearest stops.
 */
#include "engine/render/DepthColorMap.h"

#include "engine/math/Mathf.h"

namespace Engine {

Color DepthColorMap::Ramp(float t) {
    static constexpr Color kStops[5] = {
        {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}};
    t = Mathf::Clamp01(t) * 4.0f;
    // At t = 1 the scaled value is 4, so the index is held at 3 to keep i + 1 inside the table.
    int i = Mathf::Min(static_cast<int>(t), 3);
    return Color::LerpUnclamped(kStops[i], kStops[i + 1], t - static_cast<float>(i));
}

Color DepthColorMap::Shade(std::uint16_t raw, int rangeBits, float minMm, float maxMm,
                           const Color& invalid) {
    rangeBits = Mathf::Clamp(rangeBits, 1, 16);
    const unsigned mm = raw & ((1u << rangeBits) - 1u);
    if (mm == 0) return invalid;
    const float span = maxMm - minMm;
    return Ramp(span > 0.0f ? (static_cast<float>(mm) - minMm) / span : 0.0f);
}

}  // namespace Engine
