#pragma once

#include <cstdint>

#include "engine/render/Rasterizer.h"

namespace Engine {

class Camera;
class Player;

// The per-frame render step. Each frame, in the player's render slot (after LateUpdate):
//   1. the screen's frame buffer is cleared to black;
//   2. each enabled camera, by depth, clears its viewport as its flags say, draws the enabled
//      renderers of active objects and the queued immediate draws (Graphics::DrawMesh) in its
//      culling mask (by render queue; queues above AlphaTest back to front), then the canvases
//      drawn with that camera (UI hook);
//   3. the overlay canvases are drawn over the screen (UI hook);
//   4. the immediate draws are dropped.
// Main thread only.
class SceneRenderer {
public:
    // Hooks RenderFrame into the player's render slot (once, however often it is called).
    static void Install(Player& player);
    static void Uninstall(Player& player);

    static void RenderFrame();
    static void RenderCamera(Camera& camera);

    // Set by the UI layer: canvases drawn after a camera (the rasteriser targets the camera's
    // target and viewport), and overlay canvases (the rasteriser targets the whole screen).
    using CameraHook = void (*)(Camera& camera, Rasterizer& raster);
    using OverlayHook = void (*)(Rasterizer& raster);
    static void SetCanvasHooks(CameraHook afterCamera, OverlayHook overlay);

    // Frames rendered so far.
    static std::uint64_t frameCount();
};

}  // namespace Engine
