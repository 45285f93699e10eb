#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace Engine {

// A shader with its values: named floats, vectors, colours and textures, each texture slot
// with a scale and offset, a render queue and the set of passes switched off. Materials are
// shared through std::shared_ptr; copying one (the copy constructor) gives an independent
// instance. Main thread only.
//
// Material assets are JSON files under Resources (see Load).
class Material {
public:
    // A material of the shader; a null shader is logged and replaced by the error shader
    // (which draws magenta).
    explicit Material(const Shader* shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const Shader* shader() const { return shader_; }
    void shader(const Shader* shader);
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    void SetFloat(std::string_view name, float value) { values_.SetFloat(name, value); }
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, const Vector4& value) { values_.SetVector(name, value); }
    void SetVector(int id, const Vector4& value) { values_.SetVector(id, value); }
    void SetColor(std::string_view name, const Color& value) { values_.SetColor(name, value); }
    void SetColor(int id, const Color& value) { values_.SetColor(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        values_.SetTexture(name, std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) { values_.SetTexture(id, std::move(t)); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(name); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const { return values_.GetVector(name); }
    Color GetColor(std::string_view name) const { return values_.GetColor(name); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return values_.GetTexture(name);
    }
    // True when the material holds a value of that name (of any kind).
    bool HasProperty(std::string_view name) const;

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const;
    void mainTexture(std::shared_ptr<Texture> t);
    Color color() const;
    void color(const Color& c);

    // Tiling of a texture slot: uv * scale + offset; (1, 1) and (0, 0) unless set.
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void mainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void mainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    // (scale.x, scale.y, offset.x, offset.y) of a slot by id.
    Vector4 TextureST(int id) const;

    // Passes are switched by their tag ("ForwardBase", "Always"), ignoring case; all are on
    // until switched off. A tag that no pass has is remembered all the same.
    void SetShaderPassEnabled(std::string_view passName, bool enabled);
    bool GetShaderPassEnabled(std::string_view passName) const;
    bool IsPassEnabled(const ShaderPass& pass) const;

    // The shader's queue unless set; -1 goes back to the shader's.
    int renderQueue() const;
    void renderQueue(int queue) { renderQueue_ = queue; }

    // Shader keywords ("_ALPHABLEND_ON"): switches a shader's bind step reads (case-sensitive).
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Tags ("RenderType"): the material's override when set to a non-empty value, else the
    // shader's, else `defaultValue`. An empty override takes the override away.
    void SetOverrideTag(std::string_view tag, std::string_view value);
    std::string GetTag(std::string_view tag, bool searchFallbacks,
                       std::string_view defaultValue = {}) const;

    const MaterialPropertyBlock& values() const { return values_; }

    // A material asset: Resources/<path>.json, read through Resources::LoadText. Format:
    //   { "shader": "Kvar/Tof/DepthColorMap", "renderQueue": 2000,
    //     "floats": {"_MinRange": 200}, "vectors": {"_V": [x, y, z, w]},
    //     "colors": {"_Color": [r, g, b, a]},
    //     "textures": {"_MainTex": {"texture": "Textures/white", "scale": [1, 1],
    //                               "offset": [0, 0]}},
    //     "disabledPasses": ["ForwardBase"], "keywords": ["_ALPHABLEND_ON"],
    //     "tags": {"RenderType": "Transparent"} }
    // Every key but "shader" is optional. A missing file or malformed JSON is logged and gives
    // null; an unknown shader name is logged and gives a material of the error shader; a bad
    // value is logged and skipped. Each call gives a new instance, named after the file.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
    static std::shared_ptr<Material> FromJson(std::string_view json, std::string name);

private:
    const Shader* shader_;
    std::string name_;
    MaterialPropertyBlock values_;
    std::vector<std::pair<int, Vector4>> textureST_;
    std::vector<std::string> disabledPasses_;  // lower case
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::string>> overrideTags_;
    int renderQueue_ = -1;
};

}  // namespace Engine
