/*
 * Keeps a rotation angle current and turns the camera's target texture by it at the end of each
 * frame. Enabling creates the material if none is set, subscribes to orientation changes and reads
 * the present angle; disabling unsubscribes. The angle lives in both imageRotation, which picks
 * the path and drives the texel turn, and the material's "_Angle", which the shader path uses, so
 * the two must change together.
 */
#include "sdk/markrecog/MarkCamera.h"

#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::MarkRecog {

void MarkCamera::OnEnable() {
    if (!mat) {
        MarkRotateShader::Register();
        mat = std::make_shared<Engine::Material>(Engine::Shader::Find(shader));
    }
    VantrixManager::OnDeviceOrientationUpdated.Add({this, &MarkCamera::OnDeviceOrientationChanged});
    // The event reports changes only, so the orientation already in force is read here.
    UpdateRotation();
}

void MarkCamera::OnDisable() {
    VantrixManager::OnDeviceOrientationUpdated.Remove({this, &MarkCamera::OnDeviceOrientationChanged});
}

void MarkCamera::OnDeviceOrientationChanged(std::int32_t, std::int32_t) { UpdateRotation(); }

void MarkCamera::UpdateRotation() {
    // Without a manager the last angle stays and is still handed to the material.
    if (VantrixManager* core = VantrixManager::Instance()) imageRotation = core->GetDeviceOrientation();
    if (mat) mat->SetFloat("_Angle", static_cast<float>(imageRotation));
}

void MarkCamera::TurnQuarters(Engine::RenderTexture& picture, int quarters) {
    if (quarters == 0) return;
    const int n = picture.width();
    Engine::RenderTarget t = picture.Target();
    turned_.resize(static_cast<std::size_t>(n) * n * 4);
    // Output (x, y) shows the picture at the point turned back about the centre.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int sx = x, sy = y;
            switch (quarters) {
                // With n = 32, output (16, 25) reads source (25, 15): what was right of the centre
                // moves above it.
                case 1: sx = y, sy = n - 1 - x; break;
                case 2: sx = n - 1 - x, sy = n - 1 - y; break;
                default: sx = n - 1 - y, sy = x; break;
            }
            std::memcpy(&turned_[(static_cast<std::size_t>(y) * n + x) * 4],
                        t.color + (static_cast<std::size_t>(sy) * n + sx) * 4, 4);
        }
    std::memcpy(t.color, turned_.data(), turned_.size());
}

void MarkCamera::OnEndOfFrame() {
    Engine::Camera* camera = gameObject().GetComponent<Engine::Camera>();
    if (!camera || !camera->isActiveAndEnabled() || !camera->targetTexture || !mat) return;
    const std::shared_ptr<Engine::RenderTexture>& output = camera->targetTexture;
    const bool ownShader = mat->shader() && mat->shader()->name() == MarkRotateShader::Name;
    // Quarter turns of a square picture through our own shader move whole texels: the same
    // bytes without sampling every pixel (the turn is the device's rotation, always one).
    if (ownShader && imageRotation % 90 == 0 && output->width() == output->height()) {
        // The added 4 brings negative turns into 0 to 3: -90 gives -1, then 3.
        TurnQuarters(*output, ((imageRotation / 90) % 4 + 4) % 4);
        return;
    }
    // The shader cannot read the texture it is writing, so the picture is copied out first.
    auto rendered = Engine::RenderTexturePool::GetTemporary(output->width(), output->height());
    Engine::Graphics::Blit(output, rendered.get());
    Engine::Graphics::Blit(rendered, output.get(), mat.get());
    Engine::RenderTexturePool::ReleaseTemporary(rendered);
}

}  // namespace Vantrix::V0::MarkRecog
