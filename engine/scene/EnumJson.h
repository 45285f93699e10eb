#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Engine::detail {

// An enumeration written by name in files: `names[i]` is the name of value i. An unknown name
// (or a value that is no string) is an error listing the names, never a silent default.
template <class E, std::size_t N>
E EnumFromJson(const nlohmann::json& j, const char* const (&names)[N]) {
    if (j.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<E>(i);
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    throw std::invalid_argument("expected one of " + list);
}

template <class E, std::size_t N>
void EnumToJson(nlohmann::json& j, E value, const char* const (&names)[N]) {
    const auto i = static_cast<std::size_t>(value);
    j = i < N ? names[i] : "";
}

}  // namespace Engine::detail
