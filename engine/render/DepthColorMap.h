#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Engine {

// The colour ramp of the depth view: near is red, then yellow, green, cyan, and far is blue,
// linear between the five stops. Pure functions, any thread.
class DepthColorMap {
public:
    // t in [0, 1] from near to far; clamped.
    static Color Ramp(float t);
    // The colour of one raw depth sample: the low `rangeBits` bits are the distance in mm
    // (the DEPTH16 layout keeps a confidence code in the top three bits); 0 means no depth
    // and gives `invalid`; distances outside [minMm, maxMm] take the end colours.
    static Color Shade(std::uint16_t raw, int rangeBits, float minMm, float maxMm,
                       const Color& invalid);
};

}  // namespace Engine
