#pragma once

#include <memory>

#include "app/sdkfacade/skyscene/SkyDemoController.h"
#include "engine/render/RenderJson.h"

namespace KvApp::Utils {
class DaDoriraColorDataHelper;
}

namespace KvApp::Sky {

// The sky demonstration on DA Dorira's camera (the DaDoriraColorDataHelper on the same
// object, with its built-in conversion: useOpencv off): every frame that brings a converted
// camera image it shows it at 1440 x 1080 canvas units and segments it. With UseYUV the
// picture goes to the YUV mixing material as its Y, U and V planes ("_Tex_Y", "_Tex_U",
// "_Tex_V"), otherwise as one RGB picture to the RGB one. Main thread only; the colour
// component's worker publishes each converted image whole.
class SkyAppControllerDaDorira : public SkyDemoController {
public:
    // Editor-set.
    bool UseYUV = false;
    std::shared_ptr<Engine::Material> YUV_Mat, RGB_Mat;

    static void DeclareFields(Engine::FieldList<SkyAppControllerDaDorira>& f) {
        DeclareCommonFields(f);
        f.Field("UseYUV", &SkyAppControllerDaDorira::UseYUV)
            .Field("YUV_Mat", &SkyAppControllerDaDorira::YUV_Mat)
            .Field("RGB_Mat", &SkyAppControllerDaDorira::RGB_Mat);
    }

    SkyAppControllerDaDorira();
    ~SkyAppControllerDaDorira() override;

    const std::shared_ptr<Engine::Texture2D>& yTexture() const { return yTexture_; }
    const std::shared_ptr<Engine::Texture2D>& rgbTexture() const { return rgbTexture_; }

protected:
    void Update() override;

    Engine::Vector2 MixedSize() const override { return {1440, 1080}; }
    void CreatePictureTextures() override;
    void BindPicture(Engine::Material& material, bool first) override;
    const Engine::Texture2D* PhotoPicture() const override;

private:
    static void Fit(Engine::Texture2D& texture, int width, int height);

    Engine::Ref<Utils::DaDoriraColorDataHelper> colorSource;
    std::shared_ptr<Engine::Texture2D> yTexture_, uTexture_, vTexture_, rgbTexture_;
};

}  // namespace KvApp::Sky
