/*
 * Draws a picture turned about its centre by working backwards: the bind step turns the angle into
 * one cosine and sine, and the fragment step uses them to find which picture point lands on an
 * output pixel.
 */
#include "sdk/markrecog/MarkRotateShader.h"

#include <cmath>
#include <mutex>

#include "engine/render/BindContext.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"

namespace Vantrix::V0::MarkRecog {
namespace {

struct RotateUniforms {
    Engine::TextureSampler tex;
    float c, s;  // of the turn back from the output to the picture
};

void BindRotate(RotateUniforms& u, const Engine::BindContext& ctx) {
    static const int kMain = Engine::Shader::PropertyToID("_MainTex"), kAngle = Engine::Shader::PropertyToID("_Angle");
    u.tex = ctx.GetTexture(kMain, Engine::Color(0, 0, 0, 0));
    // The sign is flipped because the fragment maps output to picture. At 90 degrees c is 0 and s
    // is -1, so the output's right middle (1, 0.5) samples the picture's bottom middle (0.5, 0).
    const double a = -static_cast<double>(ctx.GetFloat(kAngle, 0.0f)) * 3.14159265358979323846 / 180.0;
    u.c = static_cast<float>(std::cos(a));
    u.s = static_cast<float>(std::sin(a));
}

bool FragRotate(const Engine::FragmentInput& in, const RotateUniforms& u, Engine::Color& out) {
    const float x = in.uv.x - 0.5f, y = in.uv.y - 0.5f;
    const Engine::Vector2 uv(u.c * x - u.s * y + 0.5f, u.s * x + u.c * y + 0.5f);
    if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) {
        // Written out rather than left alone, so that with opaque blending no earlier content of
        // the target shows in the corners.
        out = Engine::Color(0, 0, 0, 0);
    } else {
        out = u.tex.Sample(uv);
    }
    return true;
}

}  // namespace

void MarkRotateShader::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr Engine::RenderState kBlit{Engine::BlendMode::Opaque, Engine::CullMode::Off,
                                            Engine::CompareFunction::Always, false};
        Engine::Shader::Register(
            {Name, {Engine::MakeShaderPass<RotateUniforms, &BindRotate, &FragRotate>("Always", kBlit)}});
    });
}

}  // namespace Vantrix::V0::MarkRecog
