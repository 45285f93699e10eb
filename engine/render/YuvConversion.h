#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Engine {

// YUV to RGB as camera NV21 frames need it: BT.601, limited range (Y 16..235, U and V
// 16..240). Pure, any thread.
class YuvConversion {
public:
    static Color Bt601Limited(std::uint8_t y, std::uint8_t u, std::uint8_t v);
};

}  // namespace Engine
