#pragma once

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// A picture for UI images: a part of a texture (in texels) with its pivot. Scene files name a
// sprite by the resource path of a PNG (the whole picture). A path that names no picture keeps
// the name with no texture: the loader logs it, and images draw their placeholder.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f});
    // The whole PNG at the resource path; a missing one is logged once per load.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    // The rectangle in uv units.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    std::string name_;
};

}  // namespace Engine

NLOHMANN_JSON_NAMESPACE_BEGIN
template <>
struct adl_serializer<std::shared_ptr<Engine::Sprite>> {
    static void to_json(json& j, const std::shared_ptr<Engine::Sprite>& s) {
        if (!s) j = nullptr;
        else j = s->name();
    }
    static void from_json(const json& j, std::shared_ptr<Engine::Sprite>& s) {
        if (j.is_null()) s = nullptr;
        else if (j.is_string()) s = Engine::Sprite::Load(j.get<std::string>());
        else throw std::invalid_argument("expected a picture path or null");
    }
};
NLOHMANN_JSON_NAMESPACE_END
