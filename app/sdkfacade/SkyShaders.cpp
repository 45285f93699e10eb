#include "app/sdkfacade/SkyShaders.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"

namespace KvApp::SDK {
namespace {

using namespace Engine;

// Drawn over the replacement sky, blended by the cut-out, whatever the depth holds.
constexpr RenderState kMixState{BlendMode::Alpha, CullMode::Off, CompareFunction::Always, false};

struct MixUniforms {
    TextureSampler picture, mask;
    Color tint;
    float alpha;
    bool useAlpha;
    Vector4 maskRect;
};

void BindMix(MixUniforms& u, const BindContext& c) {
    static const int kMain = Shader::PropertyToID("_MainTex"), kSub = Shader::PropertyToID("_SubTex"),
                     kColor = Shader::PropertyToID("_Color"), kAlph = Shader::PropertyToID("_Alph"),
                     kUse = Shader::PropertyToID("_UseAlph"), kRect = Shader::PropertyToID("_MaskRect");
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
