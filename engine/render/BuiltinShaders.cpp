/*
 * Defines the general shaders as pairs of functions and registers them by name. For each pass a
 * bind function copies values from the BindContext into a small uniform struct, and a fragment
 * function then computes each pixel's colour from that struct and the interpolated input. Bind
 * functions are shared between shaders that differ only in how they use the values. The render
 * states choose blending, culling and depth comparison.
 */
#include <mutex>

#include "engine/render/AlignedKernels.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardShader.h"
#include "engine/render/ViewerShaders.h"

// The engine's general shaders. Each one's values: "_Color" (white), "_MainTex" (white when
// unset), and for "Kvar/PointCloud" the global "_LightDirection" (the way the light travels,
// world space), "_LightColor0" and "_AmbientColor".
namespace Engine {
namespace {

int Id(const char* name) { return Shader::PropertyToID(name); }

struct ColorUniforms {
    Color color;
};

void BindColor(ColorUniforms& u, const BindContext& c) {
    // The id is looked up on the first bind only and kept, which saves a name lookup on each draw.
    static const int kColor = Id("_Color");
    u.color = c.GetColor(kColor, Color::white());
}

bool FragColor(const FragmentInput&, const ColorUniforms& u, Color& out) {
    out = u.color;
    return true;
}

bool FragVertexColor(const FragmentInput& in, const ColorUniforms& u, Color& out) {
    out = u.color * in.color;
    return true;
}

// Ignores the material's colour, so the error shader looks the same whatever the material holds.
bool FragMagenta(const FragmentInput&, const ColorUniforms&, Color& out) {
    out = Color::magenta();
    return true;
}

struct TextureUniforms {
    TextureSampler tex;
    Color color;
};

void BindTexture(TextureUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kColor = Id("_Color");
    u.tex = c.GetTexture(kMain);
    u.color = c.GetColor(kColor, Color::white());
}

// Leaves the bound colour unused: "_Color" has no effect on shaders built on this function.
bool FragTexture(const FragmentInput& in, const TextureUniforms& u, Color& out) {
    out = u.tex.Sample(in.uv);
    return true;
}

// FragTexture, with its row kernel for screen-aligned triangles (the camera picture, blits).
ShaderPass TexturePass(RenderState state) {
    ShaderPass pass = MakeShaderPass<TextureUniforms, &BindTexture, &FragTexture>("Always", state);
    // The kernels are given only the texture member, which suffices because FragTexture reads
    // nothing else. They must give the same picture as FragTexture, so a change there has to be
    // made in them too.
    pass.alignedFits = &Raster::FitsAlignedTexture<TextureUniforms, &TextureUniforms::tex>;
    pass.alignedTriangle = &Raster::DrawAlignedTexture<TextureUniforms, &TextureUniforms::tex>;
    return pass;
}

bool FragTextureTinted(const FragmentInput& in, const TextureUniforms& u, Color& out) {
    out = u.tex.Sample(in.uv) * u.color;
    return true;
}

// The vertex colour comes on top of the material's tint, so elements can differ in colour while
// sharing one material.
bool FragUI(const FragmentInput& in, const TextureUniforms& u, Color& out) {
    out = u.tex.Sample(in.uv) * u.color * in.color;
    return true;
}

struct LitUniforms {
    Color color;
    Vector3 toLight;
    Color light;
    Color ambient;
};

void BindLit(LitUniforms& u, const BindContext& c) {
    static const int kColor = Id("_Color"), kDir = Id("_LightDirection"),
                     kLight = Id("_LightColor0"), kAmbient = Id("_AmbientColor");
    u.color = c.GetColor(kColor, Color::white());
    // The default shines downwards at a slant, so a scene that sets no light still shows shape.
    Vector4 d = c.GetVector(kDir, Vector4(0.3f, -1.0f, 0.5f, 0.0f));
    // The value says where the light travels; the dot product needs the way back to it. The
    // default (0.3, -1, 0.5) becomes about (-0.26, 0.86, -0.43).
    u.toLight = (-static_cast<Vector3>(d)).normalized();
    u.light = c.GetColor(kLight, Color::white());
    u.ambient = c.GetColor(kAmbient, Color(0.3f, 0.3f, 0.3f, 1.0f));
}

bool FragLit(const FragmentInput& in, const LitUniforms& u, Color& out) {
    // The pass expects the normal in the extra interpolant. Interpolating shortens it, hence the
    // normalising below.
    Vector3 n(in.extra.x, in.extra.y, in.extra.z);
    // Surfaces facing away are clamped to 0 and keep just the ambient part; a negative value would
    // darken them further.
    float lambert = Mathf::Max(0.0f, Vector3::Dot(n.normalized(), u.toLight));
    Color base = u.color * in.color;
    Color lit = u.ambient + u.light * lambert;
    // Light scales the colour channels only and alpha passes through. With ambient 0.3, white
    // light and a lambert of 0.5, a channel of 0.5 comes out as 0.5 * 0.8 = 0.4.
    out = Color(base.r * lit.r, base.g * lit.g, base.b * lit.b, base.a);
    return true;
}

// Shares BindLit with the lit pass but uses only the colour from it.
bool FragUnlitLitShader(const FragmentInput& in, const LitUniforms& u, Color& out) {
    out = u.color * in.color;
    return true;
}

constexpr RenderState kOpaque{};
constexpr RenderState kTwoSided{BlendMode::Opaque, CullMode::Off, CompareFunction::LessEqual,
                                 true};
// Still compares depth, so nearer surfaces hide it, unlike the UI state below.
constexpr RenderState kTransparent{BlendMode::Alpha, CullMode::Back, CompareFunction::LessEqual,
                                   false};
// Ignores depth and facing: whatever is drawn later lands on top, and mirrored elements stay
// visible.
constexpr RenderState kUI{BlendMode::Alpha, CullMode::Off, CompareFunction::Always, false};
// As for UI but without blending, so a blit replaces the target's pixels, alpha included.
constexpr RenderState kBlit{BlendMode::Opaque, CullMode::Off, CompareFunction::Always, false};

}  // namespace

void RegisterBuiltinShaders() {
    static std::once_flag once;
    // Repeated or concurrent calls register the shaders once; later callers wait until the first
    // has finished.
    std::call_once(once, [] {
        Shader::Register({"Hidden/InternalErrorShader",
                          {MakeShaderPass<ColorUniforms, &BindColor, &FragMagenta>("Always",
                                                                                   kTwoSided)}});
        Shader::Register({"Unlit/Color",
                          {MakeShaderPass<ColorUniforms, &BindColor, &FragColor>("Always", kOpaque)}});
        Shader::Register(
            {"Unlit/VertexColor",
             {MakeShaderPass<ColorUniforms, &BindColor, &FragVertexColor>("Always", kTwoSided)}});
        Shader::Register({"Unlit/Texture", {TexturePass(kOpaque)}});
        // Blending mixes with what is already in the target, so this goes in the transparent
        // queue, behind the opaque surfaces.
        Shader::Register({"Unlit/Transparent",
                          {MakeShaderPass<TextureUniforms, &BindTexture, &FragTextureTinted>(
                              "Always", kTransparent)},
                          RenderQueue::Transparent});
        Shader::Register(
            {"UI/Default",
             {MakeShaderPass<TextureUniforms, &BindTexture, &FragUI>("Always", kUI)},
             RenderQueue::Transparent});
        Shader::Register({"Hidden/BlitCopy", {TexturePass(kBlit)}});
        // Lit in "ForwardBase", unlit in "Always"; point meshes switch the lit pass off.
        Shader::Register(
            {"Kvar/PointCloud",
             {MakeShaderPass<LitUniforms, &BindLit, &FragLit>("ForwardBase", kTwoSided),
              MakeShaderPass<LitUniforms, &BindLit, &FragUnlitLitShader>("Always", kTwoSided)}});
        StandardShader::Register();
        RegisterViewerShaders();
    });
}

}  // namespace Engine
