/*
 * Draws a tinted body mask with a shader written as C++ functions: the bind step gathers material
 * values into uniforms, and the fragment step maps each screen point to the mask and scales the
 * tint's alpha by it. Awake creates the material and gives it to the graphic on the same object.
 * LateUpdate then refreshes the tint and the screen mapping each frame, so the overlay follows
 * rotation.
 */
#include "app/main/BodyMaskOverlay.h"

#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"
#include "engine/ui/Graphic.h"

namespace KvApp {
namespace {

using Engine::BindContext;
using Engine::Color;
using Engine::FragmentInput;
using Engine::Vector2;
using Engine::Vector4;

constexpr const char* kShader = "KvApp/BodyMaskOverlay";

struct OverlayUniforms {
    Engine::TextureSampler mask;
    bool use;
    Vector4 scaleOffset;
    bool portrait;
    Color tint;
};

void BindOverlay(OverlayUniforms& u, const BindContext& c) {
    // The names are turned into ids once, on the first bind, and reused afterwards.
    static const int kMask = Engine::Shader::PropertyToID("_BodyMaskTex"),
                     kUse = Engine::Shader::PropertyToID("_UseBodyMask"),
                     kScale = Engine::Shader::PropertyToID("_ScaleOffset"),
                     kRotation = Engine::Shader::PropertyToID("_ScreenRotation"),
                     kTint = Engine::Shader::PropertyToID("_Color");
    u.mask = c.GetTexture(kMask);
    u.use = c.GetFloat(kUse, 0) > 0;
    u.scaleOffset = c.GetVector(kScale, Vector4(1, -1, 0, 1));
    // With no rotation set, 3 is assumed, which takes the landscape mapping. Only 1 and 2 count as
    // portrait.
    const int rotation = static_cast<int>(c.GetFloat(kRotation, 3));
    u.portrait = rotation == 1 || rotation == 2;
    u.tint = c.GetColor(kTint, Color(0.2f, 0.9f, 1.0f, 0.45f));
}

bool FragOverlay(const FragmentInput& in, const OverlayUniforms& u, Color& out) {
    if (!u.use || !u.mask.valid()) return false;
    // The screen to the picture, as the background renderer's camera-image pass maps it.
    const Vector4& k = u.scaleOffset;
    // Portrait swaps the axes. With the default scale and offset (1, -1, 0, 1), the screen point
    // (0.25, 0.1) maps to (0.1, 0.75) in portrait and (0.25, 0.9) in landscape.
    const Vector2 picture = u.portrait ? Vector2(k.z + k.x * in.uv.y, k.w + k.y * in.uv.x)
                                       : Vector2(k.w + k.y * (1 - in.uv.x), 1 - (k.z + k.x * in.uv.y));
    const float m = static_cast<float>(u.mask.LoadRaw8(picture)) / 255.0f;
    if (m <= 0) return false;
    out = u.tint;
    // The mask value weakens the tint: a byte of 128 is about 0.5, so a tint alpha of 0.45 becomes
    // about 0.23.
    out.a = u.tint.a * m;
    return true;
}

}  // namespace

void BodyMaskOverlay::RegisterShader() {
    // The static's initialiser runs once however often this is called, so the shader is registered
    // a single time.
    static const bool once = [] {
        constexpr Engine::RenderState kOverlay{Engine::BlendMode::Alpha, Engine::CullMode::Off,
                                               Engine::CompareFunction::Always, false};
        Engine::Shader::Register(
            {kShader,
             {Engine::MakeShaderPass<OverlayUniforms, &BindOverlay, &FragOverlay>("Always", kOverlay)},
             Engine::RenderQueue::Transparent});
        return true;
    }();
    (void)once;
}

void BodyMaskOverlay::Awake() {
    // Registration has to precede the lookup by name on the next line.
    RegisterShader();
    material_ = std::make_shared<Engine::Material>(Engine::Shader::Find(kShader));
    if (auto* graphic = GetComponent<Engine::Graphic>()) graphic->material(material_);
}

void BodyMaskOverlay::LateUpdate() {
    material_->SetColor("_Color", tint);
    const auto* bg = background.get();
    // Without a background renderer the tint still updates, but the mapping values stay as they
    // were.
    if (!bg) return;
    const auto orientation = Engine::Screen::orientation();
    material_->SetVector("_ScaleOffset",
                         Vantrix::ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer::ScaleOffset(
                             bg->DisplayUvs(), orientation));
    material_->SetInt("_ScreenRotation", static_cast<int>(orientation));
}

}  // namespace KvApp
