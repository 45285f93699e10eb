/*
 * Writes a controller as its resource path and loads it back by that path; a controller with an
 * empty path is written as null.
 */
#include "engine/animation/AnimationJson.h"

NLOHMANN_JSON_NAMESPACE_BEGIN

void adl_serializer<std::shared_ptr<Engine::AnimatorController>>::to_json(
    json& j, const std::shared_ptr<Engine::AnimatorController>& c) {
    // Controllers are loaded by path; a copy names the same resource.
    if (!c) j = nullptr;
    else j = c->resourcePath().empty() ? json(nullptr) : json(c->resourcePath());
}

void adl_serializer<std::shared_ptr<Engine::AnimatorController>>::from_json(
    const json& j, std::shared_ptr<Engine::AnimatorController>& c) {
    if (j.is_null()) {
        c = nullptr;
        return;
    }
    // Thrown before c is assigned, so a value of the wrong type leaves c as it was.
    if (!j.is_string()) throw std::invalid_argument("expected a controller resource path or null");
    c = Engine::AnimatorController::Load(j.get<std::string>());
}

NLOHMANN_JSON_NAMESPACE_END
