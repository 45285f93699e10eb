#include "sdk/color/TextureMapperRawImage.h"

#include <exception>
#include <string>

#include "sdk/color/ColorViewMaterials.h"
#include "sdk/color/RawImageFitting.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::Color {

void TextureMapperRawImage::DeclareFields(Engine::FieldList<TextureMapperRawImage>& f) {
    f.Field("YUVViewMaterial", &TextureMapperRawImage::YUVViewMaterial)
        .Field("BGRAViewMaterial", &TextureMapperRawImage::BGRAViewMaterial)
        .Field("whiteTexture", &TextureMapperRawImage::whiteTexture)
        .Field("AutoRotation", &TextureMapperRawImage::AutoRotation)
        .Field("Maximize", &TextureMapperRawImage::Maximize);
}

void TextureMapperRawImage::Awake() {
    rectTransform = Engine::Ref<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
    if (rectTransform) parentRectTransform = Engine::Ref<Engine::RectTransform>(
                           rectTransform->parentRectTransform());
    rawImage = Engine::Ref<Engine::RawImage>(GetComponent<Engine::RawImage>());
}

void TextureMapperRawImage::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add(
        {this, &TextureMapperRawImage::OnDeviceOrientationChanged});
    VantrixColorManager::OnStreamStarted.Add({this, &TextureMapperRawImage::StreamStarted});
    UpdateRotation();
    StartCoroutine(Process());
}

void TextureMapperRawImage::OnDisable() {
    VantrixManager::OnDeviceOrientationUpdated.Remove(
        {this, &TextureMapperRawImage::OnDeviceOrientationChanged});
    VantrixColorManager::OnStreamStarted.Remove({this, &TextureMapperRawImage::StreamStarted});
}

void TextureMapperRawImage::Update() { UpdateImageSize(); }

Engine::Routine TextureMapperRawImage::Process() {
    co_await SetTextureAndMaterial(Engine::Ref<TextureMapperRawImage>(this));
}

Engine::Routine TextureMapperRawImage::SetTextureAndMaterial(
    Engine::Ref<TextureMapperRawImage> viewer) {
    Engine::Ref<VantrixColorManager> manager(VantrixColorManager::Instance());
    const auto ready = [&] {
        return viewer && viewer->rawImage && manager && manager->ColorData();
    };
    while (viewer && manager && !ready()) co_await Engine::WaitForNextFrame{};
    if (!ready()) co_return;
    Engine::RawImage& image = *viewer->rawImage;
    switch (ColorViewMaterials::KindOf(manager->ColorData()->Type())) {
        case ColorViewMaterials::Kind::Packed:
            image.texture = manager->ColorTexture();
            image.material(viewer->BGRAViewMaterial);
            break;
        case ColorViewMaterials::Kind::Yuv:
            image.texture = viewer->whiteTexture;
            image.material(viewer->YUVViewMaterial);
            // Not through image.material(): without a YUV material that is the shared default.
            if (viewer->YUVViewMaterial)
                ColorViewMaterials::SetYuvTextures(*viewer->YUVViewMaterial, manager->YTexture(),
                                                   manager->UVTexture());
            break;
        case ColorViewMaterials::Kind::None: break;
    }
}

void TextureMapperRawImage::StreamStarted(VantrixColorManager*, std::shared_ptr<Engine::Texture2D>) {
    VantrixColorManager* manager = VantrixColorManager::Instance();
    if (!manager) return;
    // A refused read keeps the last aspect ratio; it must not stop the start event from
    // reaching the other listeners.
    try {
        if (auto resolution = manager->GetProperty<ResolutionProperty>()) {
            if (auto aspect = RawImageFitting::AspectOf(resolution->width, resolution->height))
                AspectRatio = *aspect;
        }
    } catch (const std::exception& e) {
        VantrixManager::Logger()->WriteLog(
            LogLevel::Warn, std::string("TextureMapperRawImage: no colour resolution: ") + e.what());
    }
    UpdateRotation();
    latestParentSize = {0.0f, 0.0f};
    manager->StartCoroutine(SetTextureAndMaterial(Engine::Ref<TextureMapperRawImage>(this)));
}

void TextureMapperRawImage::OnDeviceOrientationChanged(std::int32_t, std::int32_t) {
    UpdateRotation();
}

void TextureMapperRawImage::UpdateRotation() {
    if (!AutoRotation) return;
    VantrixManager* core = VantrixManager::Instance();
    if (!core) return;
    imageRotation = core->GetDeviceOrientation();
    RawImageFitting::Turn(rectTransform.get(), imageRotation);
}

void TextureMapperRawImage::UpdateImageSize() {
    Engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    if (auto size = RawImageFitting::SizeOf(*rt, parentRectTransform.get(), Maximize, imageRotation,
                                            AspectRatio, false, latestParentSize))
        rt->sizeDelta = *size;
}

}  // namespace Vantrix::V0::Color
