/*
 * Projects the hand points through the depth camera's intrinsics and paints them as 3 by 3 dots
 * into a texture with the depth picture's size. Each update clears the texture, draws both hands
 * and applies the result. Nothing happens until the stream is active and its configuration has a
 * size and intrinsics.
 */
#include "app/main/HandPointsImage.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp {

using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::VantrixHandManager;
using Vantrix::V0::Tof::CameraConfigurationProperty;
using Vantrix::V0::Tof::VantrixTofManager;

void HandPointsImage::Update() {
    VantrixHandManager* hand = VantrixHandManager::Instance();
    VantrixTofManager* tof = VantrixTofManager::Instance();
    auto* image = GetComponent<Engine::RawImage>();
    if (!hand || !tof || !image || !tof->IsStreamActive()) return;
    std::shared_ptr<CameraConfigurationProperty> config = tof->GetProperty<CameraConfigurationProperty>();
    if (!config || config->width <= 0 || config->height <= 0 || !config->intrinsics) return;
    const int w = config->width, h = config->height;
    // Rebuilt only when the picture size changes; the image must then be given the new texture.
    if (!texture_ || texture_->width() != w || texture_->height() != h) {
        texture_ = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::RGBA32);
        image->texture = texture_;
    }
    std::span<std::uint8_t> texels = texture_->GetRawTextureData();
    // Zero in all four channels is transparent and wipes the dots of the frame before.
    std::fill(texels.begin(), texels.end(), std::uint8_t{0});
    std::shared_ptr<const Vantrix::V0::Hand::HandData> data = hand->GetHandData();
    if (data && data->Data()->handStatus != HandStatus::NoHand) {
        const auto& k = *config->intrinsics;
        auto draw = [&](const auto& points, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            if (!points) return;
            for (const Engine::Vector3& p : *points) {
                if (p.z <= 0) continue;  // not seen
                // The record's axes: x right, y up the picture, z forward.
                const int u = static_cast<int>(k.fx * p.x / p.z + k.cx + 0.5f);
                // The minus turns y up into rows that grow downward, and 0.5 rounds to the nearest
                // pixel. With fy 200, cy 90, y 0.1 and z 0.5, this is -40 + 90 + 0.5, so row 50.
                const int v = static_cast<int>(k.fy * -p.y / p.z + k.cy + 0.5f);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = u + dx, y = v + dy;
                        // Tested for each texel, so a dot at the border is clipped and never
                        // written outside the buffer.
                        if (x < 0 || y < 0 || x >= w || y >= h) continue;
                        // Texture row 0 is the bottom of the picture (uv origin); picture rows run
                        // from the top.
                        std::uint8_t* t = &texels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
                        t[0] = r, t[1] = g, t[2] = b, t[3] = 255;
                    }
            }
        };
        draw(data->Data()->featurePointsRight, 40, 120, 255);
        draw(data->Data()->featurePointsLeft, 255, 160, 40);
    }
    // Also reached with no hand, so the last dots disappear when the hand does.
    texture_->Apply();
}

}  // namespace KvApp
