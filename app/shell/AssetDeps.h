#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Common::AssetBundle {

// Named assets a scene's definition component holds in lists by kind (templates, sounds,
// textures, sprites), returned by exact, case-sensitive name. Subclasses (the sky scene's definition) fill the lists
// from their archive. Main thread only.
class AssetDeps : public Engine::Component {
public:
    std::vector<std::shared_ptr<const Engine::Template>> Prefabs;
    std::vector<std::shared_ptr<Engine::AudioClip>> audios;
    std::vector<std::shared_ptr<Engine::Texture2D>> textures;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    // The first element of T's list named `name`; null for no match. T is a template
    // (Engine::Template), a sound (Engine::AudioClip), a texture (Engine::Texture2D) or a
    // sprite (Engine::Sprite).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view name) const {
        if constexpr (std::is_same_v<T, Engine::Template>) {
            return Find(Prefabs, name, [](const auto& t) -> const std::string& { return t->name(); });
        } else if constexpr (std::is_same_v<T, Engine::AudioClip>) {
            return Find(audios, name, [](const auto& a) -> const std::string& { return a->name(); });
        } else if constexpr (std::is_same_v<T, Engine::Texture2D>) {
            return Find(textures, name, [](const auto& t) -> const std::string& { return t->name(); });
        } else if constexpr (std::is_same_v<T, Engine::Sprite>) {
            return Find(sprites, name, [](const auto& s) -> const std::string& { return s->name(); });
        } else {
            return nullptr;
        }
    }

    virtual ~AssetDeps() = default;

private:
    template <class List, class NameOf>
    static auto Find(const List& list, std::string_view name, NameOf nameOf)
        -> std::shared_ptr<const typename List::value_type::element_type> {
        for (const auto& item : list)
            if (item && nameOf(item) == name) return item;
        return nullptr;
    }
};

}  // namespace Common::AssetBundle
