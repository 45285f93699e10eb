#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/animation/AnimatorController.h"

// The JSON form of a controller in scene and template files: its resource path
// ("Animations/Door") or null. A path that loads nothing gives null (the loader logs why).
// Copies of an animator share the controller; they write its path.
NLOHMANN_JSON_NAMESPACE_BEGIN

template <>
struct adl_serializer<std::shared_ptr<Engine::AnimatorController>> {
    static void to_json(json& j, const std::shared_ptr<Engine::AnimatorController>& c);
    static void from_json(const json& j, std::shared_ptr<Engine::AnimatorController>& c);
};

NLOHMANN_JSON_NAMESPACE_END
