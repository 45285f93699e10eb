/*
 * Defines a lit, textured pass with one directional light plus ambient. Once per draw the bind
 * step reads material and global values into a uniform block, which the fragment step then uses
 * for each pixel. Keywords choose alpha test and alpha handling, while blend factors and depth
 * write come from float properties through a separate state step.
 */
#include "engine/render/StandardShader.h"

#include "engine/render/BindContext.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

struct StandardUniforms {
    TextureSampler albedo;
    Color color;
    Vector3 toLight;
    Color light;
    Color ambient;
    float cutoff;
    bool alphaTest;
    bool keepAlpha;
    bool premultiply;
};

void BindStandard(StandardUniforms& u, const BindContext& c) {
    // Property ids stay the same for the whole run, so they are looked up once and kept.
    static const int kMain = Shader::PropertyToID("_MainTex"), kColor = Shader::PropertyToID("_Color"),
                     kCutoff = Shader::PropertyToID("_Cutoff"),
                     kLightDir = Shader::PropertyToID("_LightDirection"),
                     kLightColor = Shader::PropertyToID("_LightColor0"),
                     kAmbientColor = Shader::PropertyToID("_AmbientColor");
    u.albedo = c.GetTexture(kMain);
    u.color = c.GetColor(kColor, Color::white());
    const Vector4 travel = c.GetVector(kLightDir, Vector4(0.3f, -1.0f, 0.5f, 0.0f));
    // The property holds the direction the light travels, and shading needs the opposite one. The
    // default (0.3, -1, 0.5) becomes (-0.3, 1, -0.5) before it is scaled to unit length.
    u.toLight = Vector3(-travel.x, -travel.y, -travel.z).normalized();
    u.light = c.GetColor(kLightColor, Color::white());
    u.ambient = c.GetColor(kAmbientColor, Color(0.3f, 0.3f, 0.3f, 1.0f));
    u.cutoff = c.GetFloat(kCutoff, 0.5f);
    u.alphaTest = c.IsKeywordEnabled("_ALPHATEST_ON");
    u.premultiply = c.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    u.keepAlpha = u.premultiply || c.IsKeywordEnabled("_ALPHABLEND_ON");
}

bool FragStandard(const FragmentInput& in, const StandardUniforms& u, Color& out) {
    const Color base = u.albedo.Sample(in.uv) * u.color * in.color;
    // With a cutoff of 0.5, an alpha of 0.4 discards the pixel and exactly 0.5 keeps it.
    if (u.alphaTest && base.a < u.cutoff) return false;
    const Vector3 n(in.extra.x, in.extra.y, in.extra.z);
    // Interpolation across a triangle shortens the normal, so it is normalised again. Faces turned
    // away from the light clamp to 0 and get ambient only.
    const float diffuse = Mathf::Max(0.0f, Vector3::Dot(n.normalized(), u.toLight));
    const float a = u.keepAlpha ? Mathf::Clamp01(base.a) : 1.0f;
    // Premultiplied blending doesn't scale the source by alpha, so the colour is scaled here.
    const float k = u.premultiply ? a : 1.0f;
    out = Color(base.r * (u.ambient.r + u.light.r * diffuse) * k,
                base.g * (u.ambient.g + u.light.g * diffuse) * k,
                base.b * (u.ambient.b + u.light.b * diffuse) * k, a);
    return true;
}

}  // namespace

// Maps a source and destination factor pair to one of four blend modes. A pair not listed falls
// back on the source factor alone: SrcAlpha with Zero gives Alpha, and One with SrcAlpha gives
// Opaque. Without the properties the defaults One and Zero give Opaque with depth write on.
RenderState StandardShader::StateFor(const RenderState& pass, const BindContext& values) {
    static const int kSrc = Shader::PropertyToID("_SrcBlend"), kDst = Shader::PropertyToID("_DstBlend"),
                     kZWrite = Shader::PropertyToID("_ZWrite");
    const int src = static_cast<int>(values.GetFloat(kSrc, One));
    const int dst = static_cast<int>(values.GetFloat(kDst, Zero));
    RenderState state = pass;
    if (src == One && dst == Zero) state.blend = BlendMode::Opaque;
    else if (src == SrcAlpha && dst == OneMinusSrcAlpha) state.blend = BlendMode::Alpha;
    else if (src == One && dst == OneMinusSrcAlpha) state.blend = BlendMode::Premultiplied;
    else if ((src == SrcAlpha || src == One) && dst == One) state.blend = BlendMode::Additive;
    else state.blend = src == SrcAlpha ? BlendMode::Alpha : BlendMode::Opaque;
    state.zWrite = values.GetFloat(kZWrite, 1.0f) != 0.0f;
    return state;
}

void StandardShader::Register() {
    ShaderPass pass =
        MakeShaderPass<StandardUniforms, &BindStandard, &FragStandard>("ForwardBase", RenderState{});
    // MakeShaderPass leaves stateFor null, which would keep the fixed state and ignore the
    // material's blend values. It must be set before the pass is copied into the definition.
    pass.stateFor = &StandardShader::StateFor;
    Shader::Register({Name, {pass}, RenderQueue::Geometry, {{"RenderType", "Opaque"}}});
}

}  // namespace Engine
