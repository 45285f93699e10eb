/*
 * Shows the camera helper's converted images, either as three single-channel planes or as one RGB
 * texture, and passes them on to Segment. CreatePictureTextures makes textures for the chosen mode
 * only, so UseYUV has to keep its value from then on. Update fills them when a picture arrives and
 * calls ShowStep in either case. BindPicture and PhotoPicture pick by the same flag.
 */
#include "app/sdkfacade/skyscene/SkyAppControllerDaDorira.h"

#include "app/sdkfacade/DaDoriraColorDataHelper.h"
#include "engine/scene/GameObject.h"

namespace KvApp::Sky {

namespace {
std::shared_ptr<Engine::Texture2D> Plane(int w, int h) {
    return std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::R8, false);
}
}  // namespace

// Defaulted here, where DaDoriraColorDataHelper is a complete type; the header only declares it.
SkyAppControllerDaDorira::SkyAppControllerDaDorira() = default;
SkyAppControllerDaDorira::~SkyAppControllerDaDorira() = default;

void SkyAppControllerDaDorira::CreatePictureTextures() {
    colorSource = gameObject().GetComponent<Utils::DaDoriraColorDataHelper>();
    if (UseYUV) {
        // 320 x 240 is a starting size; Update fits the textures to the picture.
        yTexture_ = Plane(320, 240);
        uTexture_ = Plane(320, 240);
        vTexture_ = Plane(320, 240);
    } else {
        rgbTexture_ = std::make_shared<Engine::Texture2D>(320, 240, Engine::TextureFormat::RGB24, false);
    }
    if (mixed) {
        // Without a material for the mode, the image keeps the one it has.
        if (auto material = UseYUV ? YUV_Mat : RGB_Mat) mixed->material(material);
    }
}

void SkyAppControllerDaDorira::Fit(Engine::Texture2D& texture, int width, int height) {
    // Resizes in place and only on a change, so materials that hold the texture need no new
    // binding.
    if (texture.width() != width || texture.height() != height) texture.Resize(width, height);
}

void SkyAppControllerDaDorira::Update() {
    const auto picture = colorSource ? colorSource->TakeDaDoriraData() : nullptr;
    if (picture && !picture->ColorData.empty()) {
        const int w = picture->Tex_Width, h = picture->Tex_Height;
        if (UseYUV) {
            Fit(*yTexture_, w, h);
            // The U and V planes have half the width and height: a 640 x 480 picture has 320 x 240
            // chroma planes.
            Fit(*uTexture_, w / 2, h / 2);
            Fit(*vTexture_, w / 2, h / 2);
            yTexture_->LoadRawTextureData(picture->Bytes_Y());
            uTexture_->LoadRawTextureData(picture->Bytes_U());
            vTexture_->LoadRawTextureData(picture->Bytes_V());
            yTexture_->Apply();
            uTexture_->Apply();
            vTexture_->Apply();
        } else {
            Fit(*rgbTexture_, w, h);
            rgbTexture_->LoadRawTextureData(picture->ColorData);
            rgbTexture_->Apply();
        }
        // Segment gets ColorData in both modes, not the separate planes.
        Segment(picture->ColorData, w, h);
    }
    ShowStep();
}

void SkyAppControllerDaDorira::BindPicture(Engine::Material& material, bool first) {
    if (UseYUV) {
        if (first) {
            material.SetTexture("_Tex_Y", yTexture_);
            material.SetTexture("_Tex_U", uTexture_);
            material.SetTexture("_Tex_V", vTexture_);
        }
        // The Y plane also serves as the main texture, and it is set on each call, not just the
        // first.
        material.SetTexture("_MainTex", yTexture_);
        mixed->texture = yTexture_;
    } else {
        if (first) material.SetTexture("_MainTex", rgbTexture_);
        mixed->texture = rgbTexture_;
    }
}

const Engine::Texture2D* SkyAppControllerDaDorira::PhotoPicture() const {
    // In YUV mode this is the Y plane alone, a single-channel picture.
    return UseYUV ? yTexture_.get() : rgbTexture_.get();
}

}  // namespace KvApp::Sky
