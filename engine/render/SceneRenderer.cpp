/*
 * Draws a frame through the one rasteriser that Graphics holds. RenderFrame clears the screen,
 * runs RenderCamera for each camera, then calls the overlay hook and empties the immediate draw
 * queue. RenderCamera points the rasteriser at the camera's target, gathers renderers and
 * immediate draws into one sorted list, draws them and calls the camera hook. The hooks and the
 * frame counter are globals shared by all players.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImmediateDraws.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

SceneRenderer::CameraHook gAfterCamera = nullptr;
SceneRenderer::OverlayHook gOverlay = nullptr;
std::uint64_t gFrames = 0;

struct Item {
    Renderer* renderer;  // or, when null, the immediate draw
    // Refers to the queued entry itself, so the queue must not change until the item has been
    // drawn.
    const ImmediateDraw* draw;
    int queue;
    float distance;
    std::size_t order;
};

}  // namespace

void SceneRenderer::Install(Player& player) {
    // Removing first keeps a repeated Install from rendering the frame twice.
    player.OnRender.Remove(&SceneRenderer::RenderFrame);
    player.OnRender.Add(&SceneRenderer::RenderFrame);
}

void SceneRenderer::Uninstall(Player& player) { player.OnRender.Remove(&SceneRenderer::RenderFrame); }

void SceneRenderer::SetCanvasHooks(CameraHook afterCamera, OverlayHook overlay) {
    gAfterCamera = afterCamera;
    gOverlay = overlay;
}

std::uint64_t SceneRenderer::frameCount() { return gFrames; }

void SceneRenderer::RenderFrame() {
    Rasterizer& raster = Graphics::rasterizer();
    RenderTexture& screen = Screen::frameBuffer();
    raster.SetTarget(screen.Target());
    raster.Clear(true, true, Color::black());
    for (Camera* camera : Camera::allCameras()) RenderCamera(*camera);
    if (gOverlay) {
        // The last camera may have left the rasteriser on its own texture or viewport, so the
        // whole screen is targeted again.
        RenderTarget t = Screen::frameBuffer().Target();
        raster.SetTarget(t, Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)),
                         Screen::renderScale());
        gOverlay(raster);
    }
    // Must wait until the last camera is done, because each one reads the same queue.
    ImmediateDraws::Clear();
    ++gFrames;
}

void SceneRenderer::RenderCamera(Camera& camera) {
    Rasterizer& raster = Graphics::rasterizer();
    RenderTexture& target = camera.targetTexture ? *camera.targetTexture : Screen::frameBuffer();
    // Camera rectangles are in screen pixels while the frame buffer may be scaled: at 0.5, a
    // viewport 1080 wide covers 540 buffer pixels. A target texture is used at its own size.
    const float scale = camera.targetTexture ? 1.0f : Screen::renderScale();
    const Rect px = camera.pixelRect();
    raster.SetTarget(target.Target(),
                     Rect(px.x * scale, px.y * scale, px.width * scale, px.height * scale), scale);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: raster.Clear(true, true, camera.backgroundColor); break;
        // Colour stays, so this camera draws over what earlier ones left, yet is not hidden by
        // their depth.
        case CameraClearFlags::Depth: raster.Clear(false, true, Color::black()); break;
        case CameraClearFlags::Nothing: break;
    }
    CameraBackground::DrawFor(camera, raster);

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    std::vector<Item> items;
    std::size_t order = 0;
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (!r->IsAlive() || !r->isActiveAndEnabled()) continue;
        // Layer 8 tests bit 256 of the mask; the & 31 keeps the shift within the width of an int.
        if ((camera.cullingMask & (1 << (r->gameObject().layer() & 31))) == 0) continue;
        // The camera looks down negative z in view space, so negating z gives a distance that
        // grows away from it.
        float distance = -view.MultiplyPoint3x4(r->bounds().center).z;
        items.push_back({r, nullptr, r->renderQueue(), distance, order++});
    }
    for (const ImmediateDraw& d : ImmediateDraws::Current()) {
        if (d.camera != nullptr && d.camera != &camera) continue;
        if ((camera.cullingMask & (1 << d.layer)) == 0) continue;
        float distance = -view.MultiplyPoint3x4(d.matrix.MultiplyPoint3x4(d.mesh->bounds().center)).z;
        // The counter runs on from the renderers, so on a full tie immediate draws come after
        // them.
        items.push_back({nullptr, &d, d.material->renderQueue(), distance, order++});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Blended surfaces need what lies behind them drawn first: in the same queue above
        // AlphaTest, distance 8 goes before distance 5. Lower queues rely on the depth buffer and
        // keep their gathering order.
        if (a.queue > RenderQueue::AlphaTest && a.distance != b.distance)
            return a.distance > b.distance;
        return a.order < b.order;
    });
    for (const Item& item : items) {
        if (item.renderer != nullptr) {
            item.renderer->Draw(raster, view, projection);
            continue;
        }
        const ImmediateDraw& d = *item.draw;
        raster.DrawMesh(*d.mesh, d.submesh, Rasterizer::Matrices(d.matrix, view, projection),
                        *d.material, d.properties.isEmpty() ? nullptr : &d.properties);
    }
    if (gAfterCamera) gAfterCamera(camera, raster);
}

}  // namespace Engine
