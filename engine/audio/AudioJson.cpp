/*
 * Writes a clip as its resource path and reads it back by loading that path.
 */
#include "engine/audio/AudioJson.h"

NLOHMANN_JSON_NAMESPACE_BEGIN

void adl_serializer<std::shared_ptr<Engine::AudioClip>>::to_json(
    json& j, const std::shared_ptr<Engine::AudioClip>& c) {
    // A clip without a path, such as one built in code, has nothing to reload it from.
    if (!c || c->resourcePath().empty()) j = nullptr;
    else j = c->resourcePath();
}

void adl_serializer<std::shared_ptr<Engine::AudioClip>>::from_json(
    const json& j, std::shared_ptr<Engine::AudioClip>& c) {
    if (j.is_null()) {
        c = nullptr;
        return;
    }
    if (!j.is_string()) throw std::invalid_argument("expected a sound resource path or null");
    c = Engine::AudioClip::LoadFromResources(j.get<std::string>());
}

NLOHMANN_JSON_NAMESPACE_END
