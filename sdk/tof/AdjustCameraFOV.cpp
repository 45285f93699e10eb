/*
 * Turns a calibration's fy and row count into a vertical angle for the Camera on the same object,
 * through a handler added in OnEnable and removed in OnDisable.
 */
#include "sdk/tof/AdjustCameraFOV.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

std::optional<float> AdjustCameraFOV::VerticalFieldOfView(
    const CalibrationSettingsProperty& calibration) {
    const float fy = calibration.d.fy;
    // Written as a negation so that a NaN fy is rejected too.
    if (!(fy > 0.0f) || !std::isfinite(fy)) return std::nullopt;
    // Half the rows over fy is the tangent of half the angle: 180 rows and fy 200 give 2 *
    // atan(0.45), 48.455 degrees.
    return 2.0f * std::atan2(static_cast<float>(calibration.depthHeight) * 0.5f, fy) * 57.29578f;
}

void AdjustCameraFOV::GetIntrinsics(std::shared_ptr<CalibrationSettingsProperty> calibration) {
    if (!calibration) return;
    const std::optional<float> fov = VerticalFieldOfView(*calibration);
    if (!fov) return;
    if (auto* camera = GetComponent<Engine::Camera>()) camera->fieldOfView = *fov;
}

void AdjustCameraFOV::OnEnable() {
    if (VantrixTofManager* tof = VantrixTofManager::Instance())
        tof->CalibrationSettingsLoaded.Add({this, &AdjustCameraFOV::GetIntrinsics});
}

void AdjustCameraFOV::OnDisable() {
    if (VantrixTofManager* tof = VantrixTofManager::Instance())
        tof->CalibrationSettingsLoaded.Remove({this, &AdjustCameraFOV::GetIntrinsics});
}

}  // namespace Vantrix::V0::Tof
