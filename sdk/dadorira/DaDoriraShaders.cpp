#include "sdk/dadorira/DaDoriraShaders.h"

#include <algorithm>
#include <cmath>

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

// The sample's grab: a picture in the camera texture's orientation turned like the screen's
// background ("_ScreenRotation": landscape left 1, landscape right 2, portrait 3, portrait upside
// down 4; anything else leaves it as it is), with the same turns as the display's texture
// coordinates.
struct RotationUniforms {
    TextureSampler tex;
    int rotation;
};

void BindRotation(RotationUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kRotation = Id("_ScreenRotation");
    u.tex = c.GetTexture(kMain);
    u.rotation = static_cast<int>(c.GetFloat(kRotation, 0));
}

bool FragRotation(const FragmentInput& in, const RotationUniforms& u, Color& out) {
    const float s = in.uv.x, t = in.uv.y;
    Vector2 picture(s, t);
    switch (u.rotation) {
        case 2:
            picture = Vector2(1 - s, 1 - t);
            break;
        case 3:
            picture = Vector2(1 - t, s);
            break;
        case 4:
            picture = Vector2(t, 1 - s);
            break;
        default:
            break;
    }
    out = u.tex.valid() ? u.tex.Sample(picture) : Color::black();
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

// A plane's grid: lines every 10 cm along the two world axes that lie best in the plane
// ("_PlaneNormal"), over a faint fill, both in "_GridColor".
struct GridUniforms {
    Color color;
    Vector4 normal;
};

void BindGrid(GridUniforms& u, const BindContext& c) {
    static const int kColor = Id("_GridColor"), kNormal = Id("_PlaneNormal");
    u.color = c.GetColor(kColor, Color::white());
    u.normal = c.GetVector(kNormal, Vector4(0, 1, 0, 0));
}

void VertexGrid(const Engine::VertexInput& in, const Engine::DrawMatrices& m, const GridUniforms&,
                Engine::Varyings& out) {
    out.position = m.mvp * Vector4(in.position, 1.0f);
    out.uv = in.uv;
    out.color = in.color;
    const Engine::Vector3 world = m.model.MultiplyPoint3x4(in.position);
    out.extra = Vector4(world.x, world.y, world.z, 0);
}

bool FragGrid(const FragmentInput& in, const GridUniforms& u, Color& out) {
    constexpr float kPeriod = 0.1f, kLine = 0.008f;
    const float nx = std::fabs(u.normal.x), ny = std::fabs(u.normal.y), nz = std::fabs(u.normal.z);
    const float a = ny >= nx && ny >= nz ? in.extra.x : (nx > nz ? in.extra.z : in.extra.x);
    const float b = ny >= nx && ny >= nz ? in.extra.z : in.extra.y;
    auto onLine = [](float v) {
        const float f = v / kPeriod - std::floor(v / kPeriod);
        return std::min(f, 1 - f) * kPeriod < kLine * 0.5f;
    };
    out = u.color;
    out.a = onLine(a) || onLine(b) ? 0.9f : 0.3f;
    return true;
}

constexpr Engine::RenderState kGridState{Engine::BlendMode::Alpha, Engine::CullMode::Off,
                                         Engine::CompareFunction::LessEqual, false};

}  // namespace

void RegisterDaDoriraShaders() {
    using Engine::MakeShaderPass;
    Engine::Shader::Register(
        {"DaDorira/ARBackground", {MakeShaderPass<CopyUniforms, &BindCopy, &FragCopy>("Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/BackgroundRender",
                              {MakeShaderPass<PlainUniforms, &BindPlain, &FragPlain>("Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/ScreenRotation",
                              {MakeShaderPass<RotationUniforms, &BindRotation, &FragRotation>(
                                  "Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/ARFrameBackground",
                              {MakeShaderPass<YuvUniforms, &BindYuv, &FragYuv>("Always", kBackgroundState)}});
    Engine::Shader::Register({"DaDorira/PlaneGrid",
                              {MakeShaderPass<GridUniforms, &BindGrid, &FragGrid, &VertexGrid>("Always", kGridState)},
                              Engine::RenderQueue::Transparent});
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
