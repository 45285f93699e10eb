#include "sdk/dadorira/sample/SettingsLoadFailReporter.h"

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "platform/android/AndroidHost.h"
#include "sdk/core/SdkLog.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

using V0::Tof::VantrixTofManager;

class SettingsLoadFailReporterTest : public V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        WriteProfile(V0::CameraStartOrder::Default);
        MakeCore();
        tof = Add<VantrixTofManager>();
        tof->autoloadCalibration = false;
        host = std::make_shared<Platform::Android::AndroidHost>();
        Engine::Android::SetJavaHost(host);
        reporter = Engine::GameObject::Create("Reporter")->AddComponent<SettingsLoadFailReporter>();
        player.Step();
    }
    void TearDown() override {
        Engine::Application::SetPlatform(platform);
        Engine::Android::SetJavaHost(nullptr);
        StreamPhone::TearDown();
    }

    const Engine::RuntimePlatform platform = Engine::Application::platform();
    VantrixTofManager* tof = nullptr;
    std::shared_ptr<Platform::Android::AndroidHost> host;
    SettingsLoadFailReporter* reporter = nullptr;
};

TEST_F(SettingsLoadFailReporterTest, AFailedCalibrationShowsOneDialogPerFailure) {
    ASSERT_TRUE(reporter->Listening());
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    tof->CalibrationSettingsFailed(640, 480, 240, 180);
    ASSERT_EQ(host->Alerts().Shown().size(), 1u);
    const auto& dialog = host->Alerts().Shown()[0];
    EXPECT_EQ(dialog.message, "failed to load settings for color 640x480 depth 240x180");
    EXPECT_TRUE(dialog.cancelable);
    EXPECT_EQ(dialog.positiveButton, "OK");
    ASSERT_TRUE(dialog.positiveListener);
    host->Alerts().ClickPositive(0);  // only closes it
    EXPECT_TRUE(host->Alerts().UiThreadFailures().empty());

    // A real failure: this phone's profile holds no calibration for the manager's colour size.
    tof->LoadSettings();
    ASSERT_EQ(host->Alerts().Shown().size(), 2u);
    EXPECT_EQ(host->Alerts().Shown()[1].message.rfind("failed to load settings for color 1280x720 depth ", 0), 0u)
        << host->Alerts().Shown()[1].message;
}

TEST_F(SettingsLoadFailReporterTest, DesktopLogsTheMessageInstead) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsEditor);
    console.Clear();
    tof->CalibrationSettingsFailed(640, 480, 240, 180);
    EXPECT_TRUE(host->Alerts().Shown().empty());
    EXPECT_TRUE(console.Contains("ShowAndroidDialog : failed to load settings for color 640x480 depth 240x180"));
}

TEST_F(SettingsLoadFailReporterTest, NoDialogAfterTheReporterIsDestroyed) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::Object::Destroy(&reporter->gameObject());
    player.Step();
    tof->CalibrationSettingsFailed(640, 480, 240, 180);
    EXPECT_TRUE(host->Alerts().Shown().empty()) << "the listener is removed on destroy";
}

TEST_F(SettingsLoadFailReporterTest, AFailureWhileBuildingTheDialogStaysOnTheUiThread) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    // A host whose builder class is missing: the step fails on the UI thread, the caller goes on.
    struct NoBuilder : Engine::Android::IJavaHost {
        std::shared_ptr<Engine::Android::IJavaHost> inner;
        std::shared_ptr<Engine::Android::IJavaObject> FindClass(std::string_view name) override {
            return name == "android.app.AlertDialog$Builder" ? nullptr : inner->FindClass(name);
        }
        std::shared_ptr<Engine::Android::IJavaObject> CurrentActivity() override { return inner->CurrentActivity(); }
        bool HasPermission(std::string_view p) override { return inner->HasPermission(p); }
        void RequestPermissions(const std::vector<std::string>& p) override { inner->RequestPermissions(p); }
    };
    auto noBuilder = std::make_shared<NoBuilder>();
    noBuilder->inner = host;
    Engine::Android::SetJavaHost(noBuilder);
    EXPECT_NO_THROW(tof->CalibrationSettingsFailed(640, 480, 240, 180));
    ASSERT_EQ(host->Alerts().UiThreadFailures().size(), 1u);
    EXPECT_NE(host->Alerts().UiThreadFailures()[0].find("ClassNotFoundException"), std::string::npos);

    Engine::Android::SetJavaHost(nullptr);  // no activity: the caller hears of it
    EXPECT_THROW(tof->CalibrationSettingsFailed(640, 480, 240, 180), Engine::Android::AndroidJavaException);
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample
