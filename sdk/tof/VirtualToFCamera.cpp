/*
 * Turns the colour intrinsics of a loaded calibration into an off-centre frustum and sets it as
 * the projection of the camera on the same object. Start has to run before a calibration can take
 * effect, since it fetches the camera, copies the clip distances and subscribes to the event.
 * After that a calibration enters through OnSettingsLoaded, which checks it before the matrix is
 * built and handed to the camera.
 */
#include "sdk/tof/VirtualToFCamera.h"

#include <cmath>
#include <string>

#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

Engine::Matrix4x4 VirtualToFCamera::ColorProjection(const CalibrationSettingsProperty& settings,
                                                    float nearClip, float farClip) {
    const float n = nearClip;
    const float width = static_cast<float>(settings.colorWidth);
    const float height = static_cast<float>(settings.colorHeight);
    const InternalParameter& c = settings.c;
    // The near-plane window of the colour picture's pixel edges under the pinhole model:
    // column u lies at x = n (u - cx) / fx; row v (rows run downwards) at y = n (cy - v) / fy.
    const float left = -n * c.cx / c.fx;
    // With n = 0.3, width 1280, fx = 1000 and cx = 700, left is -0.21 and right is 0.3 * 580 /
    // 1000 = 0.174.
    const float right = n * (width - c.cx) / c.fx;
    const float bottom = -n * (height - c.cy) / c.fy;
    const float top = n * c.cy / c.fy;
    return Engine::Matrix4x4::Frustum(left, right, bottom, top, n, farClip);
}

bool VirtualToFCamera::CanProject(const CalibrationSettingsProperty& settings, float nearClip,
                                  float farClip) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    // ColorProjection divides by fx and fy, so they must be above zero; cx and cy need only be
    // finite and may lie outside the picture.
    return settings.colorWidth > 0 && settings.colorHeight > 0 && positive(settings.c.fx) &&
           positive(settings.c.fy) && std::isfinite(settings.c.cx) &&
           std::isfinite(settings.c.cy) && positive(nearClip) && std::isfinite(farClip) &&
           farClip > nearClip;
}

Engine::Matrix4x4 VirtualToFCamera::CreateProjectionMatrix(
    const CalibrationSettingsProperty& settings) {
    return ColorProjection(settings, nearClip, farClip);
}

void VirtualToFCamera::UpdateProjectionMatrix(const Engine::Matrix4x4& matrix) {
    if (thisCamera) thisCamera->projectionMatrix(matrix);
}

void VirtualToFCamera::OnSettingsLoaded(std::shared_ptr<CalibrationSettingsProperty> settings) {
    if (!settings) return;
    // Until Start has copied the clip distances both are 0, so a calibration that arrives earlier
    // is refused here.
    if (!CanProject(*settings, nearClip, farClip)) {
        VantrixManager::Logger()->WriteLog(
            LogLevel::Warn,
            "VirtualToFCamera: calibration without a usable colour frustum (colour " +
                std::to_string(settings->colorWidth) + "x" + std::to_string(settings->colorHeight) +
                ", fx " + std::to_string(settings->c.fx) + ", fy " +
                std::to_string(settings->c.fy) + ", clip " + std::to_string(nearClip) + ".." +
                std::to_string(farClip) + "); the projection is kept");
        return;
    }
    UpdateProjectionMatrix(CreateProjectionMatrix(*settings));
}

void VirtualToFCamera::Awake() {
    if (!GetComponent<Engine::Camera>()) gameObject().AddComponent<Engine::Camera>();
}

void VirtualToFCamera::Start() {
    thisCamera = GetComponent<Engine::Camera>();
    if (thisCamera) {
        // Copied once: later changes to the camera's clip planes do not reach the projection.
        nearClip = thisCamera->nearClipPlane;
        farClip = thisCamera->farClipPlane;
    }
    if (VantrixTofManager* tof = VantrixTofManager::Instance())
        tof->CalibrationSettingsLoaded.Add({this, &VirtualToFCamera::OnSettingsLoaded});
}

void VirtualToFCamera::OnDestroy() {
    // The pair of object and method must match the one added in Start, or the event would keep
    // calling a destroyed component.
    if (VantrixTofManager* tof = VantrixTofManager::Instance())
        tof->CalibrationSettingsLoaded.Remove({this, &VirtualToFCamera::OnSettingsLoaded});
}

}  // namespace Vantrix::V0::Tof
