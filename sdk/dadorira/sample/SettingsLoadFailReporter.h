#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

// Tells the user when no calibration could be loaded: from its first run until it is destroyed
// it listens to the ToF manager's CalibrationSettingsFailed and shows "failed to load settings
// for color <w>x<h> depth <w>x<h>" in an Android alert dialog (cancelable, one "OK" button that
// only closes it), built on the activity's UI thread. On the desktop editor and players the
// message is logged at Debug as "ShowAndroidDialog : <message>" instead. A failure to reach the
// activity reaches the caller of the event; one while building the dialog is the UI thread's.
// Main thread only.
class SettingsLoadFailReporter : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<SettingsLoadFailReporter>&) {}

    // The listener of CalibrationSettingsFailed.
    void ReportSettingsLoadFailed(std::int32_t colorWidth, std::int32_t colorHeight, std::int32_t depthWidth,
                                  std::int32_t depthHeight);
    static std::string Message(std::int32_t colorWidth, std::int32_t colorHeight, std::int32_t depthWidth,
                               std::int32_t depthHeight);
    // Whether it listens to a ToF manager now.
    bool Listening() const { return static_cast<bool>(manager_); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowAndroidDialog(const std::string& message);

    Engine::Ref<V0::Tof::VantrixTofManager> manager_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
