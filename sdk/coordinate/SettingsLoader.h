#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/tof/PointCloudData.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {
class VantrixTofManager;
}

namespace Vantrix::V0::Coordinate {

// Republishes the ToF manager's calibration each time the ToF stream starts (restarts after a
// pause included), so that scene content can place the colour camera relative to the depth
// camera: SettingsLoaded gets the rotation (nine floats a to i) and the translation, and
// FullSettingsLoaded the whole record; an empty event is skipped. Runs on the thread that
// starts the ToF stream (the main thread).
class SettingsLoader : public Singleton<SettingsLoader> {
public:
    using SettingsLoadedRTEventHandler = Engine::Event<void(std::vector<float>, Engine::Vector3)>;
    using SettingsLoadedEventHandler = Engine::Event<void(std::shared_ptr<Tof::CalibrationSettingsProperty>)>;

    // Bound per scene.
    SettingsLoadedRTEventHandler SettingsLoaded;
    SettingsLoadedEventHandler FullSettingsLoaded;

    // The ToF manager's LoadSettings(): loads and applies the calibration of the current
    // configuration; none without a ToF manager.
    std::shared_ptr<Tof::CalibrationSettingsProperty> LoadSettings();
    // Raises the two events with the ToF manager's current calibration.
    void LoadSettingsCallback();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StreamStarted(Tof::VantrixTofManager*, std::shared_ptr<Engine::Texture2D>, std::shared_ptr<Engine::Texture2D>,
                       std::shared_ptr<const Tof::PointCloudData>);
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Coordinate
