/*
 * Drives a UI raw image from the ToF manager along three independent paths. Material and texture
 * are set by one routine that the coroutine and the stream-start handler share, rotation follows
 * the device-orientation event, and size is handled in every Update. Rotation and size both go
 * through the element helper, whose parts are looked up once in Awake and must be there before
 * enabling turns it.
 */
#include "sdk/tof/TextureMapperRawImage.h"

#include <limits>

#include "sdk/streams/RawImageFitting.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

void TextureMapperRawImage::Awake() { element.Find(*this); }

void TextureMapperRawImage::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add(
        {this, &TextureMapperRawImage::OnDeviceOrientationChanged});
    // Applied at once instead of waiting for the next event, which covers a turn of the device
    // made while this was disabled.
    UpdateRotation();
    VantrixTofManager::OnStreamStarted.Add({this, &TextureMapperRawImage::OnStreamStarted});
    process_ = StartCoroutine(Process());
}

void TextureMapperRawImage::OnDisable() {
    VantrixManager::OnDeviceOrientationUpdated.Remove(
        {this, &TextureMapperRawImage::OnDeviceOrientationChanged});
    VantrixTofManager::OnStreamStarted.Remove({this, &TextureMapperRawImage::OnStreamStarted});
    StopCoroutine(process_);
}

void TextureMapperRawImage::Update() { UpdateImageSize(); }

void TextureMapperRawImage::OnDeviceOrientationChanged(std::int32_t, std::int32_t) {
    UpdateRotation();
}

void TextureMapperRawImage::OnStreamStarted(VantrixTofManager*, std::shared_ptr<Engine::Texture2D>,
                                            std::shared_ptr<Engine::Texture2D>,
                                            std::shared_ptr<const PointCloudData>) {
    // The event's textures are ignored and the manager's own are read, so the event serves purely
    // as a signal.
    SetTextureAndMaterial();
}

bool TextureMapperRawImage::SetTextureAndMaterial() {
    Engine::RawImage* image = element.rawImage.get();
    if (!image) return false;
    VantrixTofManager* tof = VantrixTofManager::Instance();
    if (!tof) return false;
    auto configuration = tof->GetProperty<CameraConfigurationProperty>();
    switch (type) {
        case Type::Confidence:
            image->material(configuration && configuration->isDepthPrivate
                                ? confidenceViewMaterialDepthPrivate
                                : confidenceViewMaterial);
            image->texture = tof->ConfidenceTexture();
            break;
        case Type::Depth:
            image->material(depthViewMaterial);
            image->texture = tof->DepthTexture();
            break;
    }
    return true;
}

Engine::Routine TextureMapperRawImage::Process() {
    bool isFirst = true;
    Type currentType = type;
    co_await Engine::WaitForNextFrame{};
    for (;;) {
        if (currentType != type || isFirst) {
            // The flag falls only on success, so until the first picture is set a missing element
            // or manager is tried again every frame.
            if (SetTextureAndMaterial()) isFirst = false;
            currentType = type;
        }
        co_await Engine::WaitForNextFrame{};
    }
}

void TextureMapperRawImage::UpdateRotation() { element.TurnWithDevice(); }

void TextureMapperRawImage::UpdateImageSize() {
    bool refreshed = false;
    // Stops at the largest value, because nothing resets the counter while no stream runs and
    // signed overflow is undefined.
    if (checkResolutionCounter < std::numeric_limits<std::int32_t>::max()) ++checkResolutionCounter;

    VantrixTofManager* tof = VantrixTofManager::Instance();
    // The count goes on without a stream, so after a pause longer than the period the first frame
    // with a running stream refreshes at once.
    if (checkResolutionCounter >= CheckResolutionPeriod && tof &&
        (tof->IsStreamActive() || tof->IsPlaying())) {
        auto configuration = tof->GetProperty<CameraConfigurationProperty>(
            std::make_shared<CameraConfigurationProperty>());
        if (configuration) {
            if (auto aspect =
                    RawImageFitting::AspectOf(configuration->width, configuration->height)) {
                AspectRatio = *aspect;
                refreshed = true;
            }
        }
        // Reset even when no ratio could be read; the old AspectRatio then stays and the next try
        // comes a full period later.
        checkResolutionCounter = 0;
    }

    // Keeping the height changes the size only with a new aspect ratio.
    if (Maximize || refreshed) element.Fit(Maximize, AspectRatio, refreshed);
}

}  // namespace Vantrix::V0::Tof
