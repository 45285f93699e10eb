#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderPass.h"

namespace Engine {

// What Shader::Register takes.
struct ShaderDefinition {
    std::string name;
    std::vector<ShaderPass> passes;
    int renderQueue = RenderQueue::Geometry;
    // Named texts of the shader ("RenderType": "Opaque"), read through Material::GetTag.
    std::vector<std::pair<std::string, std::string>> tags = {};
};

// A shader: C++ stages registered under a name ("Unlit/Texture", "Kvar/Tof/DepthColorMap").
// Registered shaders live for the whole run, so a `const Shader*` never dangles. The engine's
// own shaders are registered on the first Find (RegisterBuiltinShaders). Find, Register and
// PropertyToID may be called from any thread; the global values are main-thread only.
class Shader {
public:
    // Null when no shader has that name.
    static const Shader* Find(std::string_view name);
    // Adds a shader. A second shader of the same name is refused (logged): the first stays
    // and is returned. A shader without passes is refused too (null).
    static const Shader* Register(ShaderDefinition definition);

    const std::string& name() const { return name_; }
    const std::vector<ShaderPass>& passes() const { return passes_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    int renderQueue() const { return renderQueue_; }
    // The shader's tag of that name, or null.
    const std::string* FindTag(std::string_view tag) const;

    // The id of a property name, the same for the whole run; names are case-sensitive.
    static int PropertyToID(std::string_view name);
    static std::string PropertyName(int id);

    // Values every material's shader can read when neither the renderer nor the material
    // sets them.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static const MaterialPropertyBlock& globals();
    static void ClearGlobals();

    explicit Shader(ShaderDefinition definition);

private:
    std::string name_;
    std::vector<ShaderPass> passes_;
    int renderQueue_;
    std::vector<std::pair<std::string, std::string>> tags_;
};

// Registers the engine's shaders (unlit, UI, blit, error, and the depth and colour viewer
// shaders). Called by the first Shader::Find; calling it again does nothing.
void RegisterBuiltinShaders();

}  // namespace Engine
