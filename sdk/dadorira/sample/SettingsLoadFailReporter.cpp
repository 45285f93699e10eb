#include "sdk/dadorira/sample/SettingsLoadFailReporter.h"

#include <memory>

#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidJavaProxy.h"
#include "engine/core/Application.h"
#include "sdk/core/SdkLog.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

using Engine::Android::AndroidJavaObject;
using Engine::Android::AndroidJavaProxy;
using Engine::Android::IJavaObject;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

namespace {
using Handler = Engine::Delegate<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;
}

std::string SettingsLoadFailReporter::Message(std::int32_t colorWidth, std::int32_t colorHeight,
                                              std::int32_t depthWidth, std::int32_t depthHeight) {
    return "failed to load settings for color " + std::to_string(colorWidth) + "x" + std::to_string(colorHeight) +
           " depth " + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
}

void SettingsLoadFailReporter::Start() {
    auto* tof = V0::Tof::VantrixTofManager::Instance();
    if (!tof) return;
    tof->CalibrationSettingsFailed.Add(Handler(this, &SettingsLoadFailReporter::ReportSettingsLoadFailed));
    manager_ = Engine::Ref<V0::Tof::VantrixTofManager>(tof);
}

void SettingsLoadFailReporter::OnDestroy() {
    if (manager_) manager_->CalibrationSettingsFailed.Remove(Handler(this, &SettingsLoadFailReporter::ReportSettingsLoadFailed));
    manager_ = {};
}

void SettingsLoadFailReporter::ReportSettingsLoadFailed(std::int32_t colorWidth, std::int32_t colorHeight,
                                                        std::int32_t depthWidth, std::int32_t depthHeight) {
    const std::string message = Message(colorWidth, colorHeight, depthWidth, depthHeight);
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        ShowAndroidDialog(message);
        return;
    }
    V0::SdkLog::Current()->WriteLog(V0::LogLevel::Debug, "ShowAndroidDialog : " + message);
}

void SettingsLoadFailReporter::ShowAndroidDialog(const std::string& message) {
    AndroidJavaObject activity = Engine::Android::CurrentActivity();
    auto step = std::make_shared<AndroidJavaProxy>("java.lang.Runnable");
    step->On("run", [activity, message](const JavaArgs&) mutable {
        auto builder = AndroidJavaObject::New("android/app/AlertDialog$Builder", activity.Raw());
        builder.Call<AndroidJavaObject>("setMessage", message);
        builder.Call<AndroidJavaObject>("setCancelable", true);
        // The button only closes the dialog.
        auto onClick = std::make_shared<AndroidJavaProxy>("android.content.DialogInterface$OnClickListener");
        builder.Call<AndroidJavaObject>("setPositiveButton", std::string("OK"), std::shared_ptr<IJavaObject>(onClick));
        builder.Call<AndroidJavaObject>("create").Call("show");
        return JavaValue{};
    });
    activity.Call("runOnUiThread", std::shared_ptr<IJavaObject>(step));
}

}  // namespace Vantrix::V0::DaDorira::Sample
