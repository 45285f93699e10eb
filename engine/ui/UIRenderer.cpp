#include "engine/ui/UIRenderer.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UIRenderer::DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                            const Matrix4x4& projection) {
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    if (auto* scaler = canvas.GetComponent<CanvasScaler>()) scaler->Apply();
    LayoutRebuilder::Rebuild(canvas);
    for (RectTransform* rt : canvas.GetComponentsInChildren<RectTransform>())
        rt->SyncWithTransform();
    const Matrix4x4 toWorld = canvas.canvasToWorldMatrix();
    Mesh mesh;
    MaterialPropertyBlock block;
    std::vector<Color> colors;
    for (Graphic* g : canvas.GetComponentsInChildren<Graphic>()) {
        if (!g->enabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const float alpha = CanvasGroup::GroupAlpha(g->gameObject());
        if (alpha <= 0.0f) continue;
        g->PopulateMesh(mesh, rt->rect());
        if (mesh.vertexCount() == 0) continue;
        Rect clip;
        if (RectMask2D::ClipRectFor(*g, clip)) RectMask2D::ClipQuads(mesh, clip);
        Color k = g->tint;
        k.a *= alpha;
        if (k != Color::white()) {
            colors = mesh.colors();
            for (Color& c : colors) c = c * k;
            mesh.SetColors(colors);
        }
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
    GUI::RunPass(raster);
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
