#include "sdk/dadorira/DaDoriraShaders.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"
#include "engine/render/YuvConversion.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Engine::BindContext;
using Engine::Color;
using Engine::FragmentInput;
using Engine::TextureSampler;
using Engine::Vector2;
using Engine::Vector4;

constexpr Engine::RenderState kBackgroundState{Engine::BlendMode::Opaque, Engine::CullMode::Off,
                                               Engine::CompareFunction::Always, false};

int Id(const char* name) { return Engine::Shader::PropertyToID(name); }

Vector2 Lerp(Vector2 a, Vector2 b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

struct CopyUniforms {
    TextureSampler tex;
    Vector4 left, right;
};

void BindCopy(CopyUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kLeft = Id("_UvLeftTopBottom"), kRight = Id("_UvRightTopBottom");
    u.tex = c.GetTexture(kMain);
    u.left = c.GetVector(kLeft, Vector4(0, 1, 0, 0));
    u.right = c.GetVector(kRight, Vector4(1, 1, 1, 0));
}

bool FragCopy(const FragmentInput& in, const CopyUniforms& u, Color& out) {
    const Vector2 left = Lerp({u.left.z, u.left.w}, {u.left.x, u.left.y}, in.uv.y);
    const Vector2 right = Lerp({u.right.z, u.right.w}, {u.right.x, u.right.y}, in.uv.y);
    out = u.tex.valid() ? u.tex.Sample(Lerp(left, right, in.uv.x)) : Color::black();
    out.a = 1;
    return true;
}

struct PlainUniforms {
    TextureSampler tex;
};

void BindPlain(PlainUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex");
    u.tex = c.GetTexture(kMain);
}

bool FragPlain(const FragmentInput& in, const PlainUniforms& u, Color& out) {
    out = u.tex.valid() ? u.tex.Sample(in.uv) : Color::black();
    out.a = 1;
    return true;
}

struct YuvUniforms {
    TextureSampler y, u, v;
    Vector4 scaleOffset;
    bool portrait;
};

void BindYuv(YuvUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kU = Id("_UTex"), kV = Id("_VTex"), kScale = Id("_ScaleOffset"),
                     kRotation = Id("_ScreenRotation");
    u.y = c.GetTexture(kMain);
    u.u = c.GetTexture(kU);
    u.v = c.GetTexture(kV);
    u.scaleOffset = c.GetVector(kScale, Vector4(1, -1, 0, 1));
    const int rotation = static_cast<int>(c.GetFloat(kRotation, 3));
    u.portrait = rotation == 1 || rotation == 2;
}

bool FragYuv(const FragmentInput& in, const YuvUniforms& u, Color& out) {
    const Vector4& k = u.scaleOffset;
    const Vector2 picture = u.portrait ? Vector2(k.z + k.x * in.uv.y, k.w + k.y * in.uv.x)
                                       : Vector2(k.w + k.y * (1 - in.uv.x), 1 - (k.z + k.x * in.uv.y));
    if (!u.y.valid() || !u.u.valid() || !u.v.valid()) {
        out = Color::black();
        return true;
    }
    out = Engine::YuvConversion::Bt601Limited(u.y.LoadRaw8(picture), u.u.LoadRaw8(picture), u.v.LoadRaw8(picture));
    return true;
}

}  // namespace

void RegisterDaDoriraShaders() {
    using Engine::MakeShaderPass;
    Engine::Shader::Register(
        {"DaDorira/ARBackground", {MakeShaderPass<CopyUniforms, &BindCopy, &FragCopy>("Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/BackgroundRender",
                              {MakeShaderPass<PlainUniforms, &BindPlain, &FragPlain>("Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/ARFrameBackground",
                              {MakeShaderPass<YuvUniforms, &BindYuv, &FragYuv>("Always", kBackgroundState)}});
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
