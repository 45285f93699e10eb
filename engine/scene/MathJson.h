#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// JSON forms of the math types in scene and template files: arrays of numbers.
// Vector2/3/4: [x, y], [x, y, z], [x, y, z, w]. Quaternion: [x, y, z, w], or [x, y, z] as Euler
// angles in degrees. Color: [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA".
// Color32: [r, g, b, a] bytes. A value of another shape throws std::invalid_argument.
namespace Engine {
namespace detail {

inline void ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount,
                       std::size_t maxCount, const char* shape) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw std::invalid_argument(std::string("expected ") + shape);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw std::invalid_argument(std::string("expected ") + shape);
        out[i] = CheckedNumber<float>(j[i]);
    }
}

}  // namespace detail

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
inline void from_json(const nlohmann::json& j, Vector2& v) {
    float f[2];
    detail::ReadFloats(j, f, 2, 2, "[x, y]");
    v = {f[0], f[1]};
}

inline void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
inline void from_json(const nlohmann::json& j, Vector3& v) {
    float f[3];
    detail::ReadFloats(j, f, 3, 3, "[x, y, z]");
    v = {f[0], f[1], f[2]};
}

inline void to_json(nlohmann::json& j, const Vector4& v) { j = {v.x, v.y, v.z, v.w}; }
inline void from_json(const nlohmann::json& j, Vector4& v) {
    float f[4];
    detail::ReadFloats(j, f, 4, 4, "[x, y, z, w]");
    v = {f[0], f[1], f[2], f[3]};
}

inline void to_json(nlohmann::json& j, const Quaternion& q) { j = {q.x, q.y, q.z, q.w}; }
inline void from_json(const nlohmann::json& j, Quaternion& q) {
    float f[4];
    detail::ReadFloats(j, f, 3, 4, "[x, y, z, w] or Euler degrees [x, y, z]");
    q = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                      : Quaternion::Normalize({f[0], f[1], f[2], f[3]});
}

inline void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
inline void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) throw std::invalid_argument("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](std::size_t at) {
            return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
        };
        c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    float f[4] = {0, 0, 0, 1};
    detail::ReadFloats(j, f, 3, 4, "[r, g, b] or [r, g, b, a]");
    c = {f[0], f[1], f[2], f[3]};
}

inline void to_json(nlohmann::json& j, const Color32& c) { j = {c.r, c.g, c.b, c.a}; }
inline void from_json(const nlohmann::json& j, Color32& c) {
    if (!j.is_array() || j.size() != 4) throw std::invalid_argument("expected [r, g, b, a] bytes");
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer()) throw std::invalid_argument("expected [r, g, b, a] bytes");
        b[i] = CheckedNumber<std::uint8_t>(j[i]);
    }
    c = {b[0], b[1], b[2], b[3]};
}

}  // namespace Engine
