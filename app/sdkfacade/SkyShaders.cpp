#include "app/sdkfacade/SkyShaders.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"

namespace KvApp::SDK {
namespace {

using Engine::BindContext;
using Engine::Color;
using Engine::FragmentInput;
using Engine::TextureSampler;
using Engine::Vector2;
using Engine::Vector4;

constexpr Engine::RenderState kMixState{Engine::BlendMode::Alpha, Engine::CullMode::Off,
                                        Engine::CompareFunction::Always, false};

int Id(const char* name) { return Engine::Shader::PropertyToID(name); }

struct MixUniforms {
    TextureSampler picture, mask;
    Color tint;
    float alpha;
    bool useAlpha;
    Vector4 maskRect;
};

void BindMix(MixUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kSub = Id("_SubTex"), kColor = Id("_Color"), kAlph = Id("_Alph"),
                     kUse = Id("_UseAlph"), kRect = Id("_MaskRect");
    u.picture = c.GetTexture(kMain);
    u.mask = c.GetTexture(kSub);
    u.tint = c.GetColor(kColor, Color::white());
    u.alpha = c.GetFloat(kAlph, 1.0f);
    u.useAlpha = c.GetFloat(kUse, 1.0f) > 0;
    u.maskRect = c.GetVector(kRect, Vector4(0, 0, 1, 1));
}

bool FragMix(const FragmentInput& in, const MixUniforms& u, Color& out) {
    // Picture and mask rows are stored top first, so texture v (row 0 at v = 0) is the
    // picture's y from the top: the quad's upper edge (uv.y = 1) shows row 0.
    const Vector2 uv(in.uv.x, 1.0f - in.uv.y);
    out = u.picture.valid() ? u.picture.Sample(uv) : Color::black();
    out.r *= u.tint.r;
    out.g *= u.tint.g;
    out.b *= u.tint.b;
    float sky = 0;
    const Vector4& r = u.maskRect;
    if (u.useAlpha && u.mask.valid() && r.z > 0 && r.w > 0) {
        const float mx = (uv.x - r.x) / r.z, my = (uv.y - r.y) / r.w;
        if (mx >= 0 && mx <= 1 && my >= 0 && my <= 1) sky = u.mask.Sample(Vector2(mx, my)).r;
    }
    out.a = 1.0f - sky * u.alpha;
    return true;
}

}  // namespace

void RegisterSkyShaders() {
    Engine::Shader::Register(
        {"Kvar/Sky/Mix", {Engine::MakeShaderPass<MixUniforms, &BindMix, &FragMix>("Always", kMixState)}});
}

}  // namespace KvApp::SDK
