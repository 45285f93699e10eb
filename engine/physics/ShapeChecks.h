#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Vector3.h"

namespace Engine::detail {

// The size checks the colliders share: finite and not negative. A zero size is allowed (a
// flat box is a valid floor), a negative or non-finite one is not.
inline std::string FormatVector(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

inline bool CheckLength(const char* field, float value, std::string& error) {
    if (std::isfinite(value) && value >= 0.0f) return true;
    error = std::string(field) + " is " + std::to_string(value) + "; it must not be negative";
    return false;
}

inline bool CheckSize(const char* field, const Vector3& size, std::string& error) {
    const bool ok = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                    size.x >= 0 && size.y >= 0 && size.z >= 0;
    if (!ok) error = std::string(field) + " " + FormatVector(size) + " has a negative part";
    return ok;
}

}  // namespace Engine::detail
