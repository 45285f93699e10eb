#include "app/sdkfacade/SkyShaders.h"

#include "app/sdkfacade/YuvChroma.h"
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

// The YUV form: the picture as its Y plane and its quarter-size U and V planes (R8 each).
struct MixYuvUniforms {
    MixUniforms mix;
    TextureSampler y, u, v;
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

void CutOut(const Vector2& uv, const MixUniforms& u, Color& out);

// Picture and mask rows are stored top first, so texture v (row 0 at v = 0) is the picture's y
// from the top: the quad's upper edge (uv.y = 1) shows row 0.
Vector2 PictureUv(const FragmentInput& in) { return Vector2(in.uv.x, 1.0f - in.uv.y); }

bool FragMix(const FragmentInput& in, const MixUniforms& u, Color& out) {
    const Vector2 uv = PictureUv(in);
    out = u.picture.valid() ? u.picture.Sample(uv) : Color::black();
    CutOut(uv, u, out);
    return true;
}

void BindMixYuv(MixYuvUniforms& u, const BindContext& c) {
    static const int kY = Shader::PropertyToID("_Tex_Y"), kU = Shader::PropertyToID("_Tex_U"),
                     kV = Shader::PropertyToID("_Tex_V");
    BindMix(u.mix, c);
    u.y = c.GetTexture(kY);
    u.u = c.GetTexture(kU);
    u.v = c.GetTexture(kV);
}

// The camera's integer conversion (the colour pipeline's built-in one), on sampled planes.
bool FragMixYuv(const FragmentInput& in, const MixYuvUniforms& u, Color& out) {
    const Vector2 uv = PictureUv(in);
    if (!u.y.valid() || !u.u.valid() || !u.v.valid()) {
        out = Color::black();
    } else {
        const int y = static_cast<int>(u.y.Sample(uv).r * 255 + 0.5f);
        const int cu = static_cast<int>(u.u.Sample(uv).r * 255 + 0.5f);
        const int cv = static_cast<int>(u.v.Sample(uv).r * 255 + 0.5f);
        const auto channel = [](int value) { return static_cast<float>(value < 0 ? 0 : value > 255 ? 255 : value) / 255; };
        out = Color(channel(y + YuvChroma::Red(cv)), channel(y + YuvChroma::Green(cu, cv)),
                    channel(y + YuvChroma::Blue(cu)), 1);
    }
    CutOut(uv, u.mix, out);
    return true;
}

// The tint, and the sky cut out of the picture where the mask says sky.
void CutOut(const Vector2& uv, const MixUniforms& u, Color& out) {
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
}

}  // namespace

void RegisterSkyShaders() {
    Engine::Shader::Register(
        {"Kvar/Sky/Mix", {Engine::MakeShaderPass<MixUniforms, &BindMix, &FragMix>("Always", kMixState)}});
    Engine::Shader::Register(
        {"Kvar/Sky/MixYUV", {Engine::MakeShaderPass<MixYuvUniforms, &BindMixYuv, &FragMixYuv>("Always", kMixState)}});
}

}  // namespace KvApp::SDK
