#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Common {

// Typed loading of the app's built-in resources (templates, sounds, textures, sprites,
// materials) by path without extension ("View/MsgView/
// MsgView", "sp/whale/s2"). Null when there is none of that type (callers check). Main thread.
class ResourceLoader {
public:
    template <class T>
    static auto Load(std::string_view path) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Engine::Template>) {
            std::string error;  // a missing template is an answer here, not an error
            return Engine::Template::Load(path, error);
        } else if constexpr (std::is_same_v<T, Engine::AudioClip>) {
            return Engine::AudioClip::LoadFromResources(path);
        } else if constexpr (std::is_same_v<T, Engine::Texture2D>) {
            return Engine::Texture2D::LoadFromResources(path);
        } else if constexpr (std::is_same_v<T, Engine::Sprite>) {
            return Engine::Sprite::Load(std::string(path));
        } else if constexpr (std::is_same_v<T, Engine::Material>) {
            return Engine::Material::Load(path);
        } else {
            static_assert(sizeof(T) == 0, "no built-in resources of this type");
        }
    }
};

}  // namespace Common
