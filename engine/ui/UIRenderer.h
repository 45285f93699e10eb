#pragma once

#include "engine/render/Rasterizer.h"

namespace Engine {

class Camera;
class Canvas;

// Draws canvases; SceneRenderer calls these through the hooks RegisterUIComponents sets.
// Main thread only.
class UIRenderer {
public:
    // Overlay canvases (and camera canvases without a camera) over the whole screen, then the
    // immediate-mode GUI pass; the rasteriser targets the screen's frame buffer.
    static void DrawOverlays(Rasterizer& raster);
    // Camera canvases of this camera and world-space canvases it sees; the rasteriser targets
    // the camera's target and viewport.
    static void DrawForCamera(Camera& camera, Rasterizer& raster);
    // One canvas: its scaler and layout pass, then its graphics in hierarchy order with the
    // given view and projection (tinted, faded by canvas groups, clipped by masks).
    static void DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                           const Matrix4x4& projection);

private:
    // `screen`: the frame buffer the rasteriser targets for an overlay, so flat rectangles can
    // be filled into it directly; null for camera and world canvases.
    static void DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                           const Matrix4x4& projection, const RenderTarget* screen);
};

}  // namespace Engine
