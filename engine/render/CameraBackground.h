#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;

// Draws a material behind everything a camera renders: right after the camera's clear, over
// its whole viewport (the material's "_MainTex" and other values as set on it), without depth
// test or write. In standard-background mode it draws nothing. The drawer registers itself
// for as long as it lives; a destroyed camera is skipped. Main thread only.
class CameraBackground {
public:
    enum class Mode { StandardBackground, MaterialAsBackground };

    CameraBackground(Camera* camera, std::shared_ptr<Material> material, Mode mode);
    ~CameraBackground();
    CameraBackground(const CameraBackground&) = delete;
    CameraBackground& operator=(const CameraBackground&) = delete;

    Mode mode() const { return mode_; }
    void mode(Mode value) { mode_ = value; }
    const std::shared_ptr<Material>& material() const { return material_; }

    // The renderer's step: draws the backgrounds of `camera` into the rasteriser's target.
    static void DrawFor(const Camera& camera, Rasterizer& raster);

private:
    Ref<Camera> camera_;
    std::shared_ptr<Material> material_;
    Mode mode_;
};

}  // namespace Engine
