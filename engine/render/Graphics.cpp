#include "engine/render/Graphics.h"

#include <cstring>

#include "engine/core/Console.h"
#include "engine/render/ImmediateDraws.h"
#include "engine/render/Screen.h"
#include "engine/runtime/MainThread.h"

namespace Engine {
namespace {

// A plain copy between pictures of one size and layout needs no sampling: the texels are the
// same bytes (what the copy shader would write, without its cost per pixel).
bool CopyWhole(const std::shared_ptr<Texture>& source, RenderTexture& target) {
    if (!source) return false;
    const TextureSampler s = source->Sampler();
    if (!s.valid() || (s.format != TextureFormat::RGBA32 && s.format != TextureFormat::ARGB32) ||
        s.width != target.width() || s.height != target.height() ||
        !(s.st == Vector4(1.0f, 1.0f, 0.0f, 0.0f)))
        return false;
    RenderTarget t = target.Target();
    if (!t.valid()) return false;
    const std::size_t n = static_cast<std::size_t>(t.width) * t.height;
    if (s.format == TextureFormat::RGBA32) {
        if (t.color != s.data) std::memmove(t.color, s.data, n * 4);
        return true;
    }
    // ARGB texels: the same four bytes, alpha moved to the end.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = s.data + i * 4;
        std::uint8_t* q = t.color + i * 4;
        q[0] = p[1], q[1] = p[2], q[2] = p[3], q[3] = p[0];
    }
    return true;
}

}  // namespace

Rasterizer& Graphics::rasterizer() {
    static Rasterizer r;
    return r;
}

void Graphics::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& matrix,
                        const std::shared_ptr<const Material>& material, int layer,
                        const Camera* camera, int submesh, const MaterialPropertyBlock* properties) {
    if (!MainThread::Check("Graphics.DrawMesh")) return;
    if (!mesh || !material || layer < 0 || layer > 31) {
        Console::LogError(std::string("Graphics.DrawMesh: ") +
                          (!mesh ? "no mesh" : !material ? "no material" : "layer outside 0..31") +
                          "; nothing drawn");
        return;
    }
    ImmediateDraws::Add({mesh, submesh, matrix, material, layer, camera,
                         properties ? *properties : MaterialPropertyBlock{}, 0});
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* dest,
                    const Material* material) {
    static const Material copy(Shader::Find("Hidden/BlitCopy"));
    static const std::shared_ptr<Mesh> quad = [] {
        // A quad covering clip space, drawn with identity matrices.
        auto m = Mesh::CreateQuad();
        const Vector3 v[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
        m->SetVertices(v);
        return m;
    }();
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    RenderTexture& target = dest ? *dest : Screen::frameBuffer();
    if (!material && dest && CopyWhole(source, target)) return;
    MaterialPropertyBlock block;
    block.SetTexture(kMainTex, source);
    Rasterizer& r = rasterizer();
    const float scale = dest ? 1.0f : Screen::renderScale();
    RenderTarget t = target.Target();
    r.SetTarget(t, Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)), scale);
    const Matrix4x4 id = Matrix4x4::identity();
    r.DrawMesh(*quad, 0, Rasterizer::Matrices(id, id, id), material ? *material : copy, &block,
               {.uiState = true});
}

}  // namespace Engine
