/*
 * Feeds a UI raw image with the colour picture and keeps its turn and size right. OnEnable
 * subscribes to orientation and stream starts and begins a wait for the first frame; StreamStarted
 * begins the same wait again for each new stream. When a frame is there, its type decides the
 * material and where the textures go, while Update refits the element from the stored aspect
 * ratio.
 */
#include "sdk/color/TextureMapperRawImage.h"

#include <exception>
#include <string>

#include "sdk/color/ColorViewMaterials.h"
#include "sdk/streams/RawImageFitting.h"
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

void TextureMapperRawImage::Awake() { element.Find(*this); }

void TextureMapperRawImage::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add(
        {this, &TextureMapperRawImage::OnDeviceOrientationChanged});
    VantrixColorManager::OnStreamStarted.Add({this, &TextureMapperRawImage::StreamStarted});
    // The orientation handler hears later changes, so the present orientation is applied here.
    // Process then covers a stream whose start event came before this component was enabled.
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

// Static and given a Ref because StreamStarted runs it on the manager's object, where it can
// outlive the viewer; the Ref is tested again after each wait.
Engine::Routine TextureMapperRawImage::SetTextureAndMaterial(
    Engine::Ref<TextureMapperRawImage> viewer) {
    Engine::Ref<VantrixColorManager> manager(VantrixColorManager::Instance());
    const auto ready = [&] {
        return viewer && viewer->element.rawImage && manager && manager->ColorData();
    };
    while (viewer && manager && !ready()) co_await Engine::WaitForNextFrame{};
    // The loop also ends when the viewer or the manager is gone, and this test separates that from
    // success. Nothing below suspends, so the reference to the image stays valid.
    if (!ready()) co_return;
    Engine::RawImage& image = *viewer->element.rawImage;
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
        case ColorViewMaterials::Kind::None:
            break;
    }
}

void TextureMapperRawImage::StreamStarted(VantrixColorManager*,
                                          std::shared_ptr<Engine::Texture2D>) {
    VantrixColorManager* manager = VantrixColorManager::Instance();
    if (!manager) return;
    // A refused read keeps the last aspect ratio; it must not stop the start event from
    // reaching the other listeners.
    try {
        // The result is null while the manager is paused and not playing; during playback it is
        // the recording's resolution. A 1280 by 720 stream gives a ratio of about 1.778.
        if (auto resolution = manager->GetProperty<ResolutionProperty>()) {
            if (auto aspect = RawImageFitting::AspectOf(resolution->width, resolution->height))
                AspectRatio = *aspect;
        }
    } catch (const std::exception& e) {
        VantrixManager::Logger()->WriteLog(
            LogLevel::Warn,
            std::string("TextureMapperRawImage: no colour resolution: ") + e.what());
    }
    UpdateRotation();
    // Makes the next Update fit the element again even though its parent has kept its size, since
    // the ratio may have changed.
    element.ForgetParentSize();
    manager->StartCoroutine(SetTextureAndMaterial(Engine::Ref<TextureMapperRawImage>(this)));
}

void TextureMapperRawImage::OnDeviceOrientationChanged(std::int32_t, std::int32_t) {
    UpdateRotation();
}

void TextureMapperRawImage::UpdateRotation() {
    if (!AutoRotation) return;
    element.TurnWithDevice();
}

void TextureMapperRawImage::UpdateImageSize() { element.Fit(Maximize, AspectRatio, false); }

}  // namespace Vantrix::V0::Color
