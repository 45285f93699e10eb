/*
 * Keeps a text in step with the ToF manager's calibration and toggles the panel on a button click.
 * Start subscribes to the manager's calibration event, each event rewrites the whole text, and
 * OnDestroy takes the subscription back. The toggle is independent of the text, so a hidden panel
 * is up to date when it opens.
 */
#include "sdk/coordinate/PasteSettingsBox.h"

#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {

void PasteSettingsBox::DeclareFields(Engine::FieldList<PasteSettingsBox>& f) {
    f.Field("calibrationInput", &PasteSettingsBox::calibrationInput)
        .Field("calibSettingPanel", &PasteSettingsBox::calibSettingPanel);
}

void PasteSettingsBox::Start() {
    // The one attempt to subscribe: a ToF manager that appears after this leaves the text as it
    // is.
    if (Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance()) {
        tof->CalibrationSettingsLoaded.Add({this, &PasteSettingsBox::LoadSettingsdelegate});
        subscribed_ = true;
    }
}

void PasteSettingsBox::OnDestroy() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    // The manager may be gone before the box, and the box may never have subscribed; the handler
    // is removed only when neither is the case.
    if (subscribed_ && tof) tof->CalibrationSettingsLoaded.Remove({this, &PasteSettingsBox::LoadSettingsdelegate});
    subscribed_ = false;
}

void PasteSettingsBox::OnClickButton() {
    if (Engine::GameObject* panel = calibSettingPanel.get()) panel->SetActive(!panel->activeSelf());
}

std::string PasteSettingsBox::AppliedValue(const Tof::CalibrationSettingsProperty& s, int status) {
    using Status = Tof::VantrixTofManager::CalibrationSettingsStatusType;
    switch (static_cast<Status>(status)) {
        case Status::LoadedWithRequestedColorResolution:
            return "D(" + std::to_string(s.depthWidth) + "," + std::to_string(s.depthHeight) + ") C(" +
                   std::to_string(s.colorWidth) + "," + std::to_string(s.colorHeight) + ")";
        case Status::LoadedWithDefaultColorResolution: return "LoadedWithDefaultColorResolution";
        case Status::BasicCalibration: return "BasicCalibration";
    }
    // Reached by a status that no case names; it is shown as its number.
    return std::to_string(status);
}

void PasteSettingsBox::LoadSettingsdelegate(std::shared_ptr<Tof::CalibrationSettingsProperty> settings) {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    Engine::Text* text = calibrationInput.get();
    // With any of the three missing the previous text stays.
    if (!settings || !tof || !text) return;
    text->text = settings->ToString() + "\nApplied value: " +
                 AppliedValue(*settings, static_cast<int>(tof->CalibrationSettingsStatus())) +
                 "\nCalibrated: " + (settings->isCalibrated ? "True" : "False");
}

}  // namespace Vantrix::V0::Coordinate
