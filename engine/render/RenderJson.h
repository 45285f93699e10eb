/*
 * Converts rectangles and shared asset pointers to and from JSON, so that nlohmann's generic get
 * and assignment work on them. Writing an asset stores it with AssetReferences and emits only the
 * returned id. Reading checks the shape first, then turns null into an empty pointer, a string
 * into a load by name and an object into a lookup by id. The 2D and render texture converters pass
 * through the one for the Texture base and narrow the result with a cast.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/AssetReferences.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

// JSON forms of render values in scene and template files: Rect as [x, y, width, height], and
// asset references (see AssetReferences). A value of another shape throws
// std::invalid_argument; a path that names no asset gives null (the loader logs why).
namespace Engine {

inline void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }
// Everything is checked before r is assigned, so a bad value leaves it untouched. Negative sizes
// pass, as Rect allows them.
inline void from_json(const nlohmann::json& j, Rect& r) {
    if (!j.is_array() || j.size() != 4)
        throw std::invalid_argument("expected [x, y, width, height]");
    for (const auto& v : j)
        if (!v.is_number()) throw std::invalid_argument("expected [x, y, width, height]");
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

namespace detail {

// Needs a whole number: {"instance": 3} is accepted, while 3.0 or "3" throws.
inline std::int64_t InstanceId(const nlohmann::json& j) {
    auto it = j.find("instance");
    if (it == j.end() || !it->is_number_integer())
        throw std::invalid_argument("expected an asset path, {\"instance\": id} or null");
    return it->get<std::int64_t>();
}

// A null pointer is written as JSON null without taking an id, and reads back as null.
template <class T>
nlohmann::json InstanceJson(const std::shared_ptr<T>& p) {
    if (!p) return nullptr;
    return {{"instance", AssetReferences::Remember(p)}};
}

// Turns away numbers, booleans and arrays, so that callers can treat whatever is neither null nor
// a string as an object.
inline void CheckAssetShape(const nlohmann::json& j) {
    if (!j.is_null() && !j.is_string() && !j.is_object())
        throw std::invalid_argument("expected an asset path, {\"instance\": id} or null");
}

}  // namespace detail
}  // namespace Engine

// std::shared_ptr lives in namespace std, so free functions in Engine would not be found for every
// pointer type by argument lookup; specialising adl_serializer is the library's hook for such
// types.
NLOHMANN_JSON_NAMESPACE_BEGIN

template <>
struct adl_serializer<std::shared_ptr<Engine::Material>> {
    static void to_json(json& j, const std::shared_ptr<Engine::Material>& m) {
        j = Engine::detail::InstanceJson(m);
    }
    static void from_json(const json& j, std::shared_ptr<Engine::Material>& m) {
        Engine::detail::CheckAssetShape(j);
        if (j.is_null()) m = nullptr;
        else if (j.is_string()) m = Engine::Material::Load(j.get<std::string>());
        else m = Engine::AssetReferences::FindMaterial(Engine::detail::InstanceId(j));
    }
};

template <>
struct adl_serializer<std::shared_ptr<Engine::Texture>> {
    static void to_json(json& j, const std::shared_ptr<Engine::Texture>& t) {
        j = Engine::detail::InstanceJson(t);
    }
    static void from_json(const json& j, std::shared_ptr<Engine::Texture>& t) {
        Engine::detail::CheckAssetShape(j);
        if (j.is_null()) t = nullptr;
        else if (j.is_string()) t = Engine::Texture2D::LoadFromResources(j.get<std::string>());
        else t = Engine::AssetReferences::FindTexture(Engine::detail::InstanceId(j));
    }
};

template <>
struct adl_serializer<std::shared_ptr<Engine::Texture2D>> {
    static void to_json(json& j, const std::shared_ptr<Engine::Texture2D>& t) {
        // Converted to the base pointer so that it is remembered as a Texture, the kind
        // FindTexture returns when the id is read back.
        j = Engine::detail::InstanceJson(std::shared_ptr<Engine::Texture>(t));
    }
    static void from_json(const json& j, std::shared_ptr<Engine::Texture2D>& t) {
        std::shared_ptr<Engine::Texture> any;
        adl_serializer<std::shared_ptr<Engine::Texture>>::from_json(j, any);
        // An id that belongs to another kind of texture gives null here, not an exception.
        t = std::dynamic_pointer_cast<Engine::Texture2D>(any);
    }
};

template <>
struct adl_serializer<std::shared_ptr<Engine::RenderTexture>> {
    static void to_json(json& j, const std::shared_ptr<Engine::RenderTexture>& t) {
        j = Engine::detail::InstanceJson(std::shared_ptr<Engine::Texture>(t));
    }
    // A file gives {"width": w, "height": h, "depth": bits} for a new render texture.
    static void from_json(const json& j, std::shared_ptr<Engine::RenderTexture>& t) {
        // Tested before the reference forms, so an object with both "width" and "instance" makes a
        // new texture. Each read creates its own: two equal entries in a file don't share pixels.
        // Depth falls back to 24 when left out.
        if (j.is_object() && j.contains("width")) {
            t = std::make_shared<Engine::RenderTexture>(j.at("width").get<int>(),
                                                        j.at("height").get<int>(),
                                                        j.value("depth", 24));
            return;
        }
        std::shared_ptr<Engine::Texture> any;
        adl_serializer<std::shared_ptr<Engine::Texture>>::from_json(j, any);
        // Any other texture kind ends up as null.
        t = std::dynamic_pointer_cast<Engine::RenderTexture>(any);
    }
};

template <>
struct adl_serializer<std::shared_ptr<Engine::Mesh>> {
    static void to_json(json& j, const std::shared_ptr<Engine::Mesh>& m) {
        j = Engine::detail::InstanceJson(m);
    }
    static void from_json(const json& j, std::shared_ptr<Engine::Mesh>& m) {
        Engine::detail::CheckAssetShape(j);
        if (j.is_null()) {
            m = nullptr;
        } else if (j.is_string()) {
            // Built-in names win over files, so a mesh file called "Quad" can't be reached by that
            // name. A name that matches neither throws, unlike the material converter, which
            // passes on whatever Load returns.
            m = Engine::PrimitiveMeshes::Named(j.get<std::string>());
            if (!m) m = Engine::MeshAsset::Load(j.get<std::string>());
            if (!m)
                throw std::invalid_argument(
                    "unknown mesh \"" + j.get<std::string>() +
                    "\" (built-in meshes: \"Quad\", \"Cube\", \"Sphere\", \"Capsule\", or a "
                    "mesh file under Resources)");
        } else {
            m = Engine::AssetReferences::FindMesh(Engine::detail::InstanceId(j));
        }
    }
};

NLOHMANN_JSON_NAMESPACE_END
