#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Coordinate {

// Shows the calibration in use as text in a panel that a button opens and closes: the
// calibration text, how it was chosen ("Applied value: ") and whether it is a real calibration.
// The text is refreshed every time a calibration is set on the ToF manager after the box first
// ran (with a ToF manager then), whether or not the panel shows. Main thread only.
class PasteSettingsBox : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Text> calibrationInput;
    Engine::Ref<Engine::GameObject> calibSettingPanel;

    static void DeclareFields(Engine::FieldList<PasteSettingsBox>& f);

    // The button's handler: shows the panel, or hides it when it shows.
    void OnClickButton();
    // The ToF manager's CalibrationSettingsLoaded handler.
    void LoadSettingsdelegate(std::shared_ptr<Tof::CalibrationSettingsProperty> settings);
    // "D(depthWidth,depthHeight) C(colorWidth,colorHeight)" for a calibration of the requested
    // colour size, else the status's name.
    static std::string AppliedValue(const Tof::CalibrationSettingsProperty& settings, int status);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Coordinate
