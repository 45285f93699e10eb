#pragma once

#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

// Gives the camera of its object the projection of the colour camera, from each depth-to-colour
// calibration the ToF manager loads, so that what the camera draws lines up with the colour
// picture. Until the first calibration the camera keeps its projection. Needs a camera on its
// object (one is added when missing). Main thread only.
class VirtualToFCamera : public Engine::Component {
public:
    // Handler of the ToF manager's calibration event. A calibration whose colour size or
    // focal lengths are not positive, or clip distances that give no frustum, are logged and
    // change nothing.
    void OnSettingsLoaded(std::shared_ptr<CalibrationSettingsProperty> settings);
    // The projection for a calibration; a derived camera may supply another one.
    virtual Engine::Matrix4x4 CreateProjectionMatrix(const CalibrationSettingsProperty& settings);
    void UpdateProjectionMatrix(const Engine::Matrix4x4& matrix);

    // The colour camera's off-centre frustum at `nearClip` (metres), OpenGL convention (the
    // matrix of glFrustum), from the colour intrinsics c and the colour size of `settings`:
    // the colour picture's pixel (u, v) at distance z maps to viewport (u / width,
    // 1 - v / height), so the principal point (cx, cy) is the view's axis.
    static Engine::Matrix4x4 ColorProjection(const CalibrationSettingsProperty& settings,
                                             float nearClip, float farClip);
    // Whether a calibration and clip distances give a usable frustum.
    static bool CanProject(const CalibrationSettingsProperty& settings, float nearClip,
                           float farClip);

protected:
    // Adds a camera when the object has none.
    void Awake() override;
    // Takes the camera and its clip distances; subscribes when a ToF manager exists.
    void Start() override;
    void OnDestroy() override;

    Engine::Camera* thisCamera = nullptr;
    float nearClip = 0.0f;
    float farClip = 0.0f;
};

}  // namespace Vantrix::V0::Tof
