#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/EnumJson.h"
#include "sdk/hand/HandTypes.h"

// The hand status as scene and template files write it: by name ("RightHand").
namespace Vantrix::V0::Hand {

inline constexpr const char* kHandStatusNames[] = {"RightHand", "LeftHand", "NoHand",
                                                   "Tip",       "BothHands", "UnknownHand"};

inline void to_json(nlohmann::json& j, HandStatus s) { Engine::detail::EnumToJson(j, s, kHandStatusNames); }
inline void from_json(const nlohmann::json& j, HandStatus& s) {
    s = Engine::detail::EnumFromJson<HandStatus>(j, kHandStatusNames);
}

}  // namespace Vantrix::V0::Hand
