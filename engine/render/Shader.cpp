/*
 * Keeps three process-wide stores: shaders by name, property names with their integer ids, and the
 * global property values. Registering moves a definition into a heap-allocated shader that is
 * never removed, and lookups return a plain pointer to it. The shader and id stores each have
 * their own mutex; the global values are reached without a lock.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/Console.h"

namespace Engine {
namespace {

// With is_transparent here and std::equal_to<> in the maps, find takes a string_view without
// building a std::string first.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::mutex mutex;
    // Held through unique_ptr so that a shader keeps its address when the vector grows; byName and
    // callers hold raw pointers to it.
    std::vector<std::unique_ptr<Shader>> shaders;
    std::unordered_map<std::string, const Shader*, StringHash, std::equal_to<>> byName;
};

Registry& Shaders() {
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed registry.
    static Registry r;
    return r;
}

struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    // The reverse of ids: names[id] is the name that was given that id, so entries must never be
    // removed or reordered.
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds p;
    return p;
}

MaterialPropertyBlock& Globals() {
    static MaterialPropertyBlock g;
    return g;
}

}  // namespace

Shader::Shader(ShaderDefinition d)
    : name_(std::move(d.name)),
      passes_(std::move(d.passes)),
      renderQueue_(d.renderQueue),
      tags_(std::move(d.tags)) {}

const std::string* Shader::FindTag(std::string_view tag) const {
    for (const auto& [key, value] : tags_)
        if (key == tag) return &value;
    return nullptr;
}

const Shader* Shader::Find(std::string_view name) {
    // Must come before the lock: Register takes the same non-recursive mutex and would deadlock
    // under it.
    RegisterBuiltinShaders();
    auto& r = Shaders();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const Shader* Shader::Register(ShaderDefinition definition) {
    if (definition.passes.empty()) {
        Console::LogError("Shader.Register: shader '" + definition.name + "' has no passes");
        return nullptr;
    }
    auto& r = Shaders();
    std::lock_guard lock(r.mutex);
    if (auto it = r.byName.find(definition.name); it != r.byName.end()) {
        Console::LogError("Shader.Register: a shader named '" + definition.name +
                          "' exists already; keeping the first");
        return it->second;
    }
    r.shaders.push_back(std::make_unique<Shader>(std::move(definition)));
    const Shader* s = r.shaders.back().get();
    // The key comes from the stored shader, because definition has been moved from by now.
    r.byName.emplace(s->name(), s);
    return s;
}

int Shader::PropertyToID(std::string_view name) {
    auto& p = Ids();
    std::lock_guard lock(p.mutex);
    if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
    // The next free index is the id: the first name gets 0, the second 1, and asking for the first
    // again returns 0.
    int id = static_cast<int>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    auto& p = Ids();
    std::lock_guard lock(p.mutex);
    if (id < 0 || id >= static_cast<int>(p.names.size())) return {};
    // Returned by value, since another thread may add a name and reallocate the vector once the
    // lock is released. An id out of range gives an empty string.
    return p.names[id];
}

void Shader::SetGlobalFloat(std::string_view name, float v) { Globals().SetFloat(name, v); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) {
    Globals().SetVector(name, v);
}
void Shader::SetGlobalColor(std::string_view name, const Color& c) { Globals().SetColor(name, c); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
    Globals().SetTexture(name, std::move(t));
}
float Shader::GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return Globals().GetVector(name); }
Color Shader::GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    return Globals().GetTexture(name);
}
const MaterialPropertyBlock& Shader::globals() { return Globals(); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace Engine
