/*
 * Resolves shader uniform values for one draw by asking the override block, the material and the
 * global values in that order. It borrows the material and the overrides without owning them, so
 * both must outlive it, and either may be null.
 */
#include "engine/render/BindContext.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace Engine {

BindContext::BindContext(const Material* material, const MaterialPropertyBlock* overrides,
                         Vector2 targetSize)
    : material_(material), overrides_(overrides), targetSize_(targetSize) {}

bool BindContext::IsKeywordEnabled(std::string_view keyword) const {
    return material_ != nullptr && material_->IsKeywordEnabled(keyword);
}

// A null pointer means "not set here", so a stored 0 still wins over later sources.
float BindContext::GetFloat(int id, float fallback) const {
    if (overrides_)
        if (const float* v = overrides_->FindFloat(id)) return *v;
    if (material_)
        if (const float* v = material_->values().FindFloat(id)) return *v;
    if (const float* v = Shader::globals().FindFloat(id)) return *v;
    return fallback;
}

Vector4 BindContext::GetVector(int id, const Vector4& fallback) const {
    if (overrides_)
        if (const Vector4* v = overrides_->FindVector(id)) return *v;
    if (material_)
        if (const Vector4* v = material_->values().FindVector(id)) return *v;
    if (const Vector4* v = Shader::globals().FindVector(id)) return *v;
    return fallback;
}

// Colours share the vector slots, so a value stored as a vector also reads as a colour.
Color BindContext::GetColor(int id, const Color& fallback) const {
    return Color(GetVector(id, static_cast<Vector4>(fallback)));
}

TextureSampler BindContext::GetTexture(int id, const Color& fallback) const {
    // A slot that exists but holds a null texture still ends the search: it hides the material's
    // texture and yields the fallback.
    const std::shared_ptr<Texture>* slot = nullptr;
    if (overrides_) slot = overrides_->FindTexture(id);
    if (!slot && material_) slot = material_->values().FindTexture(id);
    if (!slot) slot = Shader::globals().FindTexture(id);
    TextureSampler s;
    if (slot && *slot) s = (*slot)->Sampler();
    // Set after the sampler is copied in, which would otherwise overwrite it.
    s.fallback = fallback;
    if (material_) s.st = material_->TextureST(id);
    return s;
}

}  // namespace Engine
