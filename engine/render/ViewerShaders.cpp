#include "engine/render/ViewerShaders.h"

#include "engine/render/DepthColorMap.h"
#include "engine/render/Shader.h"
#include "engine/render/YuvConversion.h"

namespace Engine {
namespace {

constexpr RenderState kViewerState{BlendMode::Opaque, CullMode::Off, CompareFunction::LessEqual,
                                   true};

int Id(const char* name) { return Shader::PropertyToID(name); }

Vector2 Flip(Vector2 uv, bool flip) { return flip ? Vector2(uv.x, 1.0f - uv.y) : uv; }

bool FlipOf(const BindContext& c) {
    static const int kFlip = Id("_FlipY");
    return c.GetFloat(kFlip, 0.0f) >= 0.5f;
}

// Depth colour map.
struct DepthUniforms {
    TextureSampler tex;
    float minMm;
    float maxMm;
    int bits;
    Color invalid;
    bool flip;
};

void BindDepth(DepthUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kMin = Id("_MinRange"), kMax = Id("_MaxRange"),
                     kBits = Id("_DepthBits"), kInvalid = Id("_InvalidColor");
    u.tex = c.GetTexture(kMain);
    u.minMm = c.GetFloat(kMin, 200.0f);
    u.maxMm = c.GetFloat(kMax, 5000.0f);
    u.bits = static_cast<int>(c.GetFloat(kBits, 13.0f));
    u.invalid = c.GetColor(kInvalid, Color::black());
    u.flip = FlipOf(c);
}

bool FragDepth(const FragmentInput& in, const DepthUniforms& u, Color& out) {
    std::uint16_t raw = u.tex.LoadRaw16(Flip(in.uv, u.flip));
    out = DepthColorMap::Shade(raw, u.bits, u.minMm, u.maxMm, u.invalid) * in.color;
    return true;
}

// Confidence, plain and private-depth.
struct ConfidenceUniforms {
    TextureSampler tex;
    float max;
    bool flip;
};

void BindConfidence(ConfidenceUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kMax = Id("_ConfidenceMax");
    u.tex = c.GetTexture(kMain);
    u.max = c.GetFloat(kMax, 4095.0f);
    u.flip = FlipOf(c);
}

bool FragConfidence(const FragmentInput& in, const ConfidenceUniforms& u, Color& out) {
    auto value = static_cast<std::int16_t>(u.tex.LoadRaw16(Flip(in.uv, u.flip)));
    float g = u.max > 0.0f ? Mathf::Clamp01(static_cast<float>(value) / u.max) : 0.0f;
    out = Color(g, g, g, 1.0f) * in.color;
    return true;
}

bool FragConfidencePrivate(const FragmentInput& in, const ConfidenceUniforms& u, Color& out) {
    unsigned code = (u.tex.LoadRaw16(Flip(in.uv, u.flip)) >> 13) & 7u;
    float g = code == 0 ? 1.0f : static_cast<float>(code - 1) / 7.0f;
    out = Color(g, g, g, 1.0f) * in.color;
    return true;
}

// NV21 luma and chroma planes.
struct YuvUniforms {
    TextureSampler y;
    TextureSampler vu;
    float cutOff;
    bool flip;
};

void BindYuv(YuvUniforms& u, const BindContext& c) {
    static const int kY = Id("_YTex"), kUV = Id("_UVTex"),
                     kCut = Id("_YUVShader_paddingCutOff");
    u.y = c.GetTexture(kY);
    u.vu = c.GetTexture(kUV);
    u.cutOff = c.GetFloat(kCut, 1.0f);
    u.flip = FlipOf(c);
}

bool FragYuv(const FragmentInput& in, const YuvUniforms& u, Color& out) {
    Vector2 uv = Flip(in.uv, u.flip);
    uv.x *= u.cutOff;
    const std::uint8_t y = u.y.valid() ? u.y.LoadRaw8(uv) : 16;
    const std::uint16_t vu = u.vu.valid() ? u.vu.LoadRaw16(uv) : 0x8080;
    // NV21 interleaves V first: the texel's low byte is V, its high byte U.
    out = YuvConversion::Bt601Limited(y, static_cast<std::uint8_t>(vu >> 8),
                                      static_cast<std::uint8_t>(vu & 0xFF)) *
          in.color;
    return true;
}

// Packed colour.
struct PackedUniforms {
    TextureSampler tex;
    bool flip;
};

void BindPacked(PackedUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex");
    u.tex = c.GetTexture(kMain);
    u.flip = FlipOf(c);
}

bool FragPacked(const FragmentInput& in, const PackedUniforms& u, Color& out) {
    out = u.tex.Sample(Flip(in.uv, u.flip)) * in.color;
    return true;
}

// Point clouds coloured by their distance from the camera.
struct PointDepthUniforms {
    float minMm;
    float maxMm;
    Color tint;
};

void BindPointDepth(PointDepthUniforms& u, const BindContext& c) {
    static const int kMin = Id("_MinRange"), kMax = Id("_MaxRange"), kColor = Id("_Color");
    u.minMm = c.GetFloat(kMin, 200.0f);
    u.maxMm = c.GetFloat(kMax, 5000.0f);
    u.tint = c.GetColor(kColor, Color::white());
}

// The distance along the view in millimetres goes to the fragments in extra.x.
void VertPointDepth(const VertexInput& in, const DrawMatrices& m, const PointDepthUniforms&,
                    Varyings& out) {
    out.position = m.mvp * Vector4(in.position, 1.0f);
    out.uv = in.uv;
    out.color = in.color;
    const Vector3 view = (m.view * m.model).MultiplyPoint3x4(in.position);
    out.extra = Vector4(-view.z * 1000.0f, 0.0f, 0.0f, 0.0f);
}

bool FragPointDepth(const FragmentInput& in, const PointDepthUniforms& u, Color& out) {
    const float span = u.maxMm - u.minMm;
    out = DepthColorMap::Ramp(span > 0.0f ? (in.extra.x - u.minMm) / span : 0.0f) * u.tint *
          in.color;
    return true;
}

}  // namespace

void RegisterViewerShaders() {
    Shader::Register({"Kvar/Tof/DepthColorMap",
                      {MakeShaderPass<DepthUniforms, &BindDepth, &FragDepth>("Always",
                                                                             kViewerState)}});
    Shader::Register(
        {"Kvar/Tof/Confidence",
         {MakeShaderPass<ConfidenceUniforms, &BindConfidence, &FragConfidence>("Always",
                                                                                kViewerState)}});
    Shader::Register({"Kvar/Tof/ConfidenceDepthPrivate",
                      {MakeShaderPass<ConfidenceUniforms, &BindConfidence, &FragConfidencePrivate>(
                          "Always", kViewerState)}});
    Shader::Register(
        {"Kvar/Color/YUV",
         {MakeShaderPass<YuvUniforms, &BindYuv, &FragYuv>("Always", kViewerState)}});
    Shader::Register(
        {"Kvar/Tof/PointCloudDepth",
         {MakeShaderPass<PointDepthUniforms, &BindPointDepth, &FragPointDepth, &VertPointDepth>(
             "Always", kViewerState)}});
    Shader::Register(
        {"Kvar/Color/Packed",
         {MakeShaderPass<PackedUniforms, &BindPacked, &FragPacked>("Always", kViewerState)}});
}

}  // namespace Engine
