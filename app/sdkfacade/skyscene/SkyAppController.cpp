/*
 * Feeds the colour manager's last frame into one texture and hands the same bytes to Segment.
 * Update first takes the frame and then calls ShowStep, which runs even when no usable frame came.
 * The texture object stays the same for the whole run and is only resized, so the material needs
 * it bound just once.
 */
#include "app/sdkfacade/skyscene/SkyAppController.h"

#include "engine/core/Console.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/color/VantrixColorManager.h"

namespace KvApp::Sky {

using Vantrix::V0::Color::VantrixColorManager;

void SkyAppController::CreatePictureTextures() {
    // A starting size only: FrameStep resizes the texture to the stream's resolution.
    colorTexture_ = std::make_shared<Engine::Texture2D>(1280, 720, Engine::TextureFormat::RGB24, false);
}

void SkyAppController::BindPicture(Engine::Material& material, bool first) {
    if (first) material.SetTexture("_MainTex", colorTexture_);
    mixed->texture = colorTexture_;
}

// The stream's picture as shown (the colour manager's frame, uploaded).
const Engine::Texture2D* SkyAppController::PhotoPicture() const { return colorTexture_.get(); }

void SkyAppController::Update() {
    FrameStep();
    ShowStep();
}

void SkyAppController::FrameStep() {
    {
        std::lock_guard guard(lock_);
        // The lock covers the flag, not the work: a call that finds busy set returns at once and
        // leaves its frame out.
        if (busy) return;
        busy = true;
    }
    auto* color = VantrixColorManager::Instance();
    const auto frame = color ? color->ColorData() : nullptr;
    if (frame && !frame->Data().empty()) {
        // Without a resolution property the last known size stays in use.
        if (auto resolution = color->GetProperty<Vantrix::V0::Color::ResolutionProperty>()) {
            frameWidth_ = resolution->width;
            frameHeight_ = resolution->height;
        }
        const auto& bytes = frame->Data();
        const int w = frameWidth_, h = frameHeight_;
        // Only an RGB frame of the stream's size is a picture of it.
        if (w > 0 && h > 0 && bytes.size() == static_cast<std::size_t>(w) * h * 3) {
            if (colorTexture_->width() != w || colorTexture_->height() != h) colorTexture_->Resize(w, h);
            colorTexture_->LoadRawTextureData(bytes);
            colorTexture_->Apply();
            Segment(bytes, w, h);
        } else {
            Engine::Console::LogError("sky demo: colour frame of " + std::to_string(bytes.size()) +
                                      " bytes is no " + std::to_string(w) + "x" + std::to_string(h) + " RGB picture");
        }
    }
    // Reached on each path that set busy. A return added above would leave it set, and no later
    // frame would be taken.
    std::lock_guard guard(lock_);
    busy = false;
}

}  // namespace KvApp::Sky
