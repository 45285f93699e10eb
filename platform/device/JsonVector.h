#pragma once

#include "engine/core/JsonReader.h"
#include "platform/device/DeviceMath.h"

namespace kvar::device {

// A vector written as an array of three finite numbers ("center": [0, 1.2, -3]); throws
// Engine::JsonFieldError otherwise.
inline Vec3 ReadVector3(const Engine::JsonReader& r) {
    const auto v = r.Numbers(3);
    return {v[0], v[1], v[2]};
}

}  // namespace kvar::device
