/*
 * Runs the component against scripted phones and checks the error text, the quit delay and the
 * session's status. Phone writes a script file and chooses the camera answer; the test then
 * creates the component, pauses and resumes the player to trigger OnApplicationPause, and runs
 * frames. ARSession and the Java host are static state shared between cases, so the fixture is
 * torn down and set up again before each one.
 */
#include "app/sdkfacade/sample/SessionComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/android/AndroidJava.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/DaDoriraScript.h"
#include "platform/device/DeviceTestScenes.h"

namespace Common {
namespace {

using Platform::Android::PermissionScript;
using Platform::DaDorira::ARSession;

// Adds a simulated phone to the player fixture. The device and the Java host are set through
// static calls, so TearDown clears them for the next user.
class SessionComponentTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ARSession::SetDevice(std::make_shared<kvar::device::SimulatedDevice>(
            kvar::device::testing::WallScenario(2.0), *kvar::device::PhoneModel::FindBuiltin("KD-3100")));
        ARSession::SetClock(nullptr);
    }
    void TearDown() override {
        PlayerTest::TearDown();
        // The session is stopped before its device is taken away.
        ARSession::StopSession();
        ARSession::SetDevice(nullptr);
        Engine::Android::SetJavaHost(nullptr);
    }
    // Call it after SetUp and before creating the component, which meets the scripted phone on its
    // first return to the foreground.
    void Phone(const std::string& script, PermissionScript camera) {
        const auto path = device.Host(std::string(Platform::DaDorira::DaDoriraScript::kPath));
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk when Reset runs.
        std::ofstream(path) << script;
        ARSession::Reset();
        Platform::Android::AndroidHostConfig config;
        config.permissions[ARSession::kCameraPermission] = {camera, 0};
        // The permission dialog does not pause the app by itself, which leaves the test's own
        // Pause and Resume in charge.
        config.dialogPausesApp = false;
        Engine::Android::SetJavaHost(std::make_shared<Platform::Android::AndroidHost>(config));
    }
    Engine::Testing::TempDeviceRoot device;
};

TEST_F(SessionComponentTest, FailuresShowTheirTextAndQuitHalfASecondLater) {
    struct Case {
        const char* script;
        PermissionScript camera;
        const char* message;  // empty: the session runs
    } cases[] = {
        {"{}", PermissionScript::Granted, ""},
        {R"({"available": false})", PermissionScript::Granted, "This device does not support DA Dorira. Exit."},
        {R"({"install": "networkDown"})", PermissionScript::Granted, "Network is not available, retry later!"},
        {R"({"install": "zvuiNotCompatible"})", PermissionScript::Granted, "This ZVUI does not support AR!"},
        {R"({"install": "declined"})", PermissionScript::Granted, ""},  // the install dialog first
        {R"({"create": "tooOld"})", PermissionScript::Granted, "This DA Dorira is too old, please update"},
        {R"({"create": "notInstalled"})", PermissionScript::Granted, "This app depend on DaDorira.apk, please install it"},
        {"{}", PermissionScript::Refused, "This app require camera permission"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.camera == PermissionScript::Refused ? " camera refused" : ""));
        // The first round undoes the SetUp that the test framework ran; the framework's final
        // TearDown matches the last SetUp here.
        TearDown();
        SetUp();
        Phone(c.script, c.camera);
        auto* session = Engine::GameObject::Create("Session")->AddComponent<SessionComponent>();
        player.Pause();
        player.Resume();  // a phone app starts with a return to the foreground
        // The frames let Update run a queued permission answer, and three of them end before the
        // half second is over.
        player.RunFrames(3);
        EXPECT_EQ(session->errorMessage(), c.message);
        if (*c.message) {
            EXPECT_TRUE(player.running()) << "not at once";
            // 0.6 s is past the 0.5 s that QuitLater waits.
            player.RunSeconds(0.6);
            EXPECT_FALSE(player.running()) << "quit half a second after the failure";
        } else {
            EXPECT_TRUE(player.running());
        }
        if (std::string(c.script) == "{}" && c.camera == PermissionScript::Granted) {
            EXPECT_TRUE(session->sessionCreated());
            EXPECT_EQ(ARSession::Status(), Platform::DaDorira::SessionStatus::RUNNING);
            player.Pause();
            EXPECT_EQ(ARSession::Status(), Platform::DaDorira::SessionStatus::PAUSED);
            player.Resume();
            player.Step();
            EXPECT_EQ(ARSession::Status(), Platform::DaDorira::SessionStatus::RUNNING);
        }
        // Refusal is reported by Connect's callback, which logs before it calls Fail.
        if (c.camera == PermissionScript::Refused) {
            EXPECT_TRUE(console.ContainsError("connection failed because a needed permission was rejected."));
        }
    }
}

}  // namespace
}  // namespace Common
