#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

// Gives the camera of its object the vertical field of view of the depth camera, from each
// calibration the ToF manager loads while the component is enabled. Main thread only.
class AdjustCameraFOV : public Engine::Component {
public:
    // Handler of the ToF manager's calibration event; a depth fy of 0 or less changes nothing.
    void GetIntrinsics(std::shared_ptr<CalibrationSettingsProperty> calibration);

    // The depth camera's vertical field of view in degrees, or nothing when its fy is not
    // positive.
    static std::optional<float> VerticalFieldOfView(const CalibrationSettingsProperty& calibration);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vantrix::V0::Tof
