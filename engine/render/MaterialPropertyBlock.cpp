/*
 * Keeps shader values in three lists of (id, value) pairs, one each for floats, vectors and
 * textures. Calls by name turn the name into an id with Shader::PropertyToID and then take the
 * same path as calls by id. Setters end in SetIn and getters in FindIn, so an id appears at most
 * once per list, though it may have a float, a vector and a texture at once.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace Engine {
namespace {

// Linear search. The pointer aims into the vector, so adding an entry to that list can leave it
// dangling.
template <class T>
T* FindIn(std::vector<std::pair<int, T>>& list, int id) {
    for (auto& [key, value] : list)
        if (key == id) return &value;
    return nullptr;
}

template <class T>
const T* FindIn(const std::vector<std::pair<int, T>>& list, int id) {
    for (const auto& [key, value] : list)
        if (key == id) return &value;
    return nullptr;
}

// Overwrites in place or appends: setting id 7 to 1 and then to 2 leaves the single pair (7, 2) at
// its first position.
template <class T, class V>
void SetIn(std::vector<std::pair<int, T>>& list, int id, V&& value) {
    if (T* slot = FindIn(list, id)) {
        *slot = std::forward<V>(value);
    } else {
        list.emplace_back(id, std::forward<V>(value));
    }
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    SetFloat(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetFloat(int id, float v) { SetIn(floats_, id, v); }
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
    SetVector(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetVector(int id, const Vector4& v) { SetIn(vectors_, id, v); }
// Colours go into the vector list, so a colour and a vector under the same id replace each other.
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
    SetVector(Shader::PropertyToID(name), static_cast<Vector4>(c));
}
void MaterialPropertyBlock::SetColor(int id, const Color& c) {
    SetVector(id, static_cast<Vector4>(c));
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    SetTexture(Shader::PropertyToID(name), std::move(t));
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> t) {
    SetIn(textures_, id, std::move(t));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const float* v = FindFloat(Shader::PropertyToID(name));
    return v ? *v : 0.0f;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const Vector4* v = FindVector(Shader::PropertyToID(name));
    return v ? *v : Vector4::zero();
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return Color(GetVector(name));
}
// An absent entry and an entry holding null both come back as null; FindTexture tells them apart.
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto* t = FindTexture(Shader::PropertyToID(name));
    return t ? *t : nullptr;
}

const float* MaterialPropertyBlock::FindFloat(int id) const { return FindIn(floats_, id); }
const Vector4* MaterialPropertyBlock::FindVector(int id) const { return FindIn(vectors_, id); }
const std::shared_ptr<Texture>* MaterialPropertyBlock::FindTexture(int id) const {
    return FindIn(textures_, id);
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace Engine
