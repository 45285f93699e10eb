#include "engine/ui/UIRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UIRenderer::DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                            const Matrix4x4& projection) {
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    for (RectTransform* rt : canvas.GetComponentsInChildren<RectTransform>())
        rt->SyncWithTransform();
    const Matrix4x4 toWorld = canvas.canvasToWorldMatrix();
    Mesh mesh;
    MaterialPropertyBlock block;
    for (Graphic* g : canvas.GetComponentsInChildren<Graphic>()) {
        if (!g->enabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        g->PopulateMesh(mesh, rt->rect());
        block.SetTexture(kMainTex, g->mainTexture());
        const auto material = g->material();
        raster.DrawMesh(mesh, 0, Rasterizer::Matrices(toWorld * rt->ToCanvasMatrix(), view, projection),
                        *material, &block, {.uiState = true});
    }
}

void UIRenderer::DrawOverlays(Rasterizer& raster) {
    const Matrix4x4 projection = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0,
                                                  static_cast<float>(Screen::height()), -1e4f, 1e4f);
    for (Canvas* c : Canvas::rootCanvases()) {
        if (c->renderMode == RenderMode::WorldSpace || c->renderCamera() != nullptr) continue;
        DrawCanvas(*c, raster, Matrix4x4::identity(), projection);
    }
}

void UIRenderer::DrawForCamera(Camera& camera, Rasterizer& raster) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    for (Canvas* c : Canvas::rootCanvases()) {
        const bool mine = c->renderCamera() == &camera;
        const bool world = c->renderMode == RenderMode::WorldSpace &&
                           (camera.cullingMask & (1 << (c->gameObject().layer() & 31))) != 0;
        if (mine || world) DrawCanvas(*c, raster, view, projection);
    }
}

}  // namespace Engine
