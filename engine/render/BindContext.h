#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/TextureSampler.h"

namespace Engine {

class Material;
class MaterialPropertyBlock;

// What a shader pass's bind step reads once per draw to fill its uniforms. Each value is
// looked up in the renderer's override block, then the material, then the global shader
// values, and falls back to the given default.
class BindContext {
public:
    BindContext(const Material* material, const MaterialPropertyBlock* overrides,
                Vector2 targetSize);

    float GetFloat(int id, float fallback) const;
    Vector4 GetVector(int id, const Vector4& fallback) const;
    Color GetColor(int id, const Color& fallback) const;
    // The texture in the slot, as a sampler carrying the material's scale and offset of that
    // slot; with no texture (or a null one) a sampler without texels that reads `fallback`.
    TextureSampler GetTexture(int id, const Color& fallback = Color::white()) const;
    // Whether the material has the shader keyword switched on.
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Size of the render target in pixels.
    Vector2 targetSize() const { return targetSize_; }

private:
    const Material* material_;
    const MaterialPropertyBlock* overrides_;
    Vector2 targetSize_;
};

}  // namespace Engine
