#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

// The JSON form of a clip in scene and template files: its resource path ("Audio/chime",
// "sound/null") or null. A path that loads nothing gives null (the loader logs why); copies of
// a component share the clip.
NLOHMANN_JSON_NAMESPACE_BEGIN

template <>
struct adl_serializer<std::shared_ptr<Engine::AudioClip>> {
    static void to_json(json& j, const std::shared_ptr<Engine::AudioClip>& c);
    static void from_json(const json& j, std::shared_ptr<Engine::AudioClip>& c);
};

NLOHMANN_JSON_NAMESPACE_END
