/*
 * Puts a camera's render texture into a UI raw image and keeps that element turned and fitted.
 * Awake looks up the element and settles texture and aspect ratio once; after that, orientation
 * events drive the rotation and Update drives the size, both through element_.
 */
#include "sdk/tof/CameraRawImage.h"

#include <string>

#include "sdk/streams/RawImageFitting.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::Tof {

void CameraRawImage::DeclareFields(Engine::FieldList<CameraRawImage>& f) {
    f.Field("sourceCamera", &CameraRawImage::sourceCamera)
        .Field("width", &CameraRawImage::width)
        .Field("height", &CameraRawImage::height)
        .Field("AutoRotation", &CameraRawImage::AutoRotation)
        .Field("Maximize", &CameraRawImage::Maximize);
}

void CameraRawImage::Awake() {
    element_.Find(*this);
    Engine::Camera* camera = sourceCamera.get();
    if (!camera) {
        VantrixManager::Logger()->WriteLog(LogLevel::Warn,
                                           "CameraRawImage on \"" + name() + "\" has no camera");
        return;
    }
    // A texture the camera already has wins, and width and height are then not looked at.
    if (camera->targetTexture) {
        texture_ = camera->targetTexture;
    } else if (width > 0 && height > 0 && width <= Engine::RenderTexture::kMaxSize &&
               height <= Engine::RenderTexture::kMaxSize) {
        texture_ = std::make_shared<Engine::RenderTexture>(width, height, 24);
        camera->targetTexture = texture_;
    } else {
        VantrixManager::Logger()->WriteLog(
            LogLevel::Warn, "CameraRawImage on \"" + name() + "\": no render texture of " +
                                std::to_string(width) + "x" + std::to_string(height));
        // texture_ stays null and aspectRatio_ keeps its 16:9 default, which UpdateImageSize goes
        // on using.
        return;
    }
    // Read from the texture, not the fields, because a texture the camera brought along may have
    // another shape.
    if (auto aspect = RawImageFitting::AspectOf(texture_->width(), texture_->height()))
        aspectRatio_ = *aspect;
    if (Engine::RawImage* image = element_.rawImage.get()) image->texture = texture_;
}

void CameraRawImage::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add(
        {this, &CameraRawImage::OnDeviceOrientationChanged});
    // The event reports changes only, so a turn made while the component was disabled is caught up
    // here.
    UpdateRotation();
}

void CameraRawImage::OnDisable() {
    VantrixManager::OnDeviceOrientationUpdated.Remove(
        {this, &CameraRawImage::OnDeviceOrientationChanged});
}

void CameraRawImage::Update() { UpdateImageSize(); }

void CameraRawImage::OnDeviceOrientationChanged(std::int32_t, std::int32_t) { UpdateRotation(); }

void CameraRawImage::UpdateRotation() {
    if (!AutoRotation) return;
    element_.TurnWithDevice();
}

void CameraRawImage::UpdateImageSize() { element_.Fit(Maximize, aspectRatio_, false); }

}  // namespace Vantrix::V0::Tof
