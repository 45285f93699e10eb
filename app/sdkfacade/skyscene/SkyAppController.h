#pragma once

#include <memory>
#include <mutex>

#include "app/sdkfacade/skyscene/SkyDemoController.h"

namespace KvApp::Sky {

// The sky demonstration on the depth SDK's colour stream (a ToF phone): every frame it takes
// the colour manager's last frame (RGB), shows it at 1280 x 720 canvas units and segments it.
// Main thread only; the frame itself is published whole by the stream's thread.
class SkyAppController : public SkyDemoController {
public:
    static void DeclareFields(Engine::FieldList<SkyAppController>& f) { DeclareCommonFields(f); }

    const std::shared_ptr<Engine::Texture2D>& colorTexture() const { return colorTexture_; }

protected:
    void Update() override;

    Engine::Vector2 MixedSize() const override { return {1280, 720}; }
    void CreatePictureTextures() override;
    void BindPicture(Engine::Material& material, bool first) override;
    const Engine::Texture2D* PhotoPicture() const override;

private:
    void FrameStep();

    std::shared_ptr<Engine::Texture2D> colorTexture_;
    std::mutex lock_;  // guards busy
    bool busy = false;
};

}  // namespace KvApp::Sky
