/*
 * Gets meshes and textures drawn in two ways: DrawMesh checks its arguments and queues a request
 * for a later render, while Blit rasterises at once. Blit leaves the shared rasteriser set to its
 * own target, so code that draws through it afterwards must set its target again.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Console.h"
#include "engine/render/ImmediateDraws.h"
#include "engine/render/Screen.h"
#include "engine/runtime/MainThread.h"

namespace Engine {

Rasterizer& Graphics::rasterizer() {
    // Built on the first call, so no initialisation order between source files matters.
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
    // A null properties pointer becomes an empty block, and the final 0 is a placeholder frame
    // number that Add overwrites.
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
    MaterialPropertyBlock block;
    block.SetTexture(kMainTex, source);
    Rasterizer& r = rasterizer();
    // The render scale applies to the screen's buffer only; a render texture is drawn at scale 1.
    const float scale = dest ? 1.0f : Screen::renderScale();
    RenderTarget t = target.Target();
    r.SetTarget(t, Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)), scale);
    const Matrix4x4 id = Matrix4x4::identity();
    r.DrawMesh(*quad, 0, Rasterizer::Matrices(id, id, id), material ? *material : copy, &block,
               {.uiState = true});
}

}  // namespace Engine
