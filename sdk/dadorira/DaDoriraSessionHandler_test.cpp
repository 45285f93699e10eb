#include "sdk/dadorira/DaDoriraSessionHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/device/DeviceTestScenes.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::Android::PermissionScript;
using Platform::DaDorira::ARSession;
using Platform::DaDorira::ARTrackingType;
using Platform::DaDorira::SessionStatus;

class SessionHandlerTest : public Engine::Testing::PlayerTest {
protected:
    DaDoriraSessionHandler* AddHandler() {
        auto* object = Engine::GameObject::Create("DaDorira");
        return object->AddComponent<DaDoriraSessionHandler>();
    }
    // The handler's failure lines in the log, in order (the SDK log has no levels on the
    // console, so they are told by their texts).
    std::vector<std::string> Errors() const {
        static const std::set<std::string> kFailures = {
            "This device does not support DA Dorira.", "Network is not available, retry later!",
            "This Device does not support AR!", "This ZVUI does not support AR!", "The User declined installation",
            "connection failed because a needed permission was rejected.", "This app requires camera permission",
            "camera permission is denied", "This device does not support AR", "This DA Dorira is too old, please update",
            "This app depends on DaDorira.apk, please install it", "This config is not supported on this device."};
        std::vector<std::string> out;
        for (const auto& e : console.Entries())
            if (kFailures.count(e.text)) out.push_back(e.text);
        return out;
    }

    Engine::Testing::TempDeviceRoot root;
    Testing::DaDoriraTestPhone phone{kvar::device::testing::WallScenario(2.0)};
};

TEST_F(SessionHandlerTest, OpeningFlowsOverTheScriptedPlatform) {
    struct Case {
        const char* what;
        const char* script;
        PermissionScript camera;
        int opens;                        // OpenSession calls, a frame apart (the first by enabling)
        bool created;                     // a session exists in the end
        std::vector<std::string> errors;  // Error lines, in order
    };
    const Case cases[] = {
        {"all there", "{}", PermissionScript::Granted, 1, true, {}},
        {"no AR engine", R"({"available": false})", PermissionScript::Granted, 1, false,
         {"This device does not support DA Dorira."}},
        {"install accepted", R"({"install": "accepted"})", PermissionScript::Granted, 2, true, {}},
        {"install declined", R"({"install": "declined"})", PermissionScript::Granted, 2, false,
         {"The User declined installation"}},
        {"network down", R"({"install": "networkDown"})", PermissionScript::Granted, 1, false,
         {"Network is not available, retry later!"}},
        {"device refused by the installer", R"({"install": "deviceNotCompatible"})", PermissionScript::Granted, 1,
         false, {"This Device does not support AR!"}},
        {"ZVUI too old", R"({"install": "zvuiNotCompatible"})", PermissionScript::Granted, 1, false,
         {"This ZVUI does not support AR!"}},
        {"device refused at creation", R"({"create": "deviceNotCompatible"})", PermissionScript::Granted, 1, false,
         {"This device does not support AR"}},
        {"platform too old", R"({"create": "tooOld"})", PermissionScript::Granted, 1, false,
         {"This DA Dorira is too old, please update"}},
        {"platform missing at creation", R"({"create": "notInstalled"})", PermissionScript::Granted, 1, false,
         {"This app depends on DaDorira.apk, please install it"}},
        {"camera granted in the dialog", "{}", PermissionScript::GrantedAfterRequest, 1, true, {}},
        {"camera refused", "{}", PermissionScript::Refused, 1, false,
         {"connection failed because a needed permission was rejected.", "This app requires camera permission"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phone.Script(c.script);
        phone.Camera(c.camera);
        console.Clear();
        DaDoriraSessionHandler* handler = AddHandler();
        for (int i = 1; i < c.opens; ++i) {
            player.Step();
            handler->OpenSession();
        }
        player.RunFrames(3);  // a permission answer arrives
        EXPECT_EQ(ARSession::SessionCreated(), c.created);
        EXPECT_EQ(handler->IsSessionAvailable(), c.created);
        EXPECT_EQ(Errors(), c.errors);
        Engine::Object::DestroyImmediate(&handler->gameObject());
        ARSession::StopSession();
    }
}

TEST_F(SessionHandlerTest, EnablingWithThePermissionCreatesAndResumesTwice) {
    DaDoriraSessionHandler* handler = AddHandler();
    const auto& calls = ARSession::CallLog();
    EXPECT_EQ(calls.creates, 1);
    EXPECT_EQ(calls.configures, 1);
    EXPECT_EQ(calls.resumes, 2) << "created and resumed, then the enable path resumes";
    EXPECT_TRUE(console.Contains("[VantrixDaDoriraConnector] DaDorira session started."));
    EXPECT_FALSE(handler->IsSessionAvailable()) << "RESUMED until the first update";
    player.Step();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RUNNING);
    EXPECT_TRUE(handler->IsSessionAvailable());
    int started = 0;
    handler->SessionStarted.Add([&started] { ++started; });
    EXPECT_TRUE(handler->OpenSession());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(calls.creates, 1) << "a second open creates nothing";
}

TEST_F(SessionHandlerTest, WithoutThePermissionTheSessionComesWithTheAnswer) {
    phone.Camera(PermissionScript::GrantedAfterRequest);
    AddHandler();
    EXPECT_EQ(ARSession::CallLog().permissionRequests, 1);
    EXPECT_EQ(ARSession::CallLog().resumes, 0) << "OpenSession was false: nothing resumed";
    EXPECT_FALSE(ARSession::SessionCreated());
    player.Step();
    EXPECT_TRUE(ARSession::SessionCreated());
}

TEST_F(SessionHandlerTest, AfterARefusalTheNextOpenAsksAgain) {
    phone.Camera(PermissionScript::Refused);
    DaDoriraSessionHandler* handler = AddHandler();
    player.RunFrames(2);
    EXPECT_FALSE(ARSession::SessionCreated());
    // The user grants the camera in the settings; the next open connects.
    phone.Camera(PermissionScript::Granted);
    EXPECT_TRUE(handler->OpenSession());
    EXPECT_TRUE(ARSession::SessionCreated());
    player.Step();
    EXPECT_TRUE(handler->IsSessionAvailable());

    // The same after a creation failure before the session existed.
    handler->CloseSession();
    phone.Script(R"({"create": "tooOld"})");
    EXPECT_FALSE(handler->OpenSession());
    phone.Script("{}");
    EXPECT_TRUE(handler->OpenSession());
    EXPECT_TRUE(ARSession::SessionCreated());
}

TEST_F(SessionHandlerTest, InstallRequestedAsksWithoutTheUserFlagNextTime) {
    phone.Script(R"({"install": "accepted"})");
    DaDoriraSessionHandler* handler = AddHandler();
    EXPECT_TRUE(ARSession::CallLog().lastUserRequested);
    EXPECT_FALSE(ARSession::SessionCreated());
    EXPECT_TRUE(handler->OpenSession());
    EXPECT_FALSE(ARSession::CallLog().lastUserRequested);
    EXPECT_TRUE(ARSession::SessionCreated());
}

// The test phone without the scene mesh among its AR features.
std::shared_ptr<const kvar::device::SimulatedDevice> PhoneWithoutSceneMesh() {
    nlohmann::json models = nlohmann::json::parse(
        std::ifstream(KVAR_SOURCE_DIR "/platform/device/models/phone_models.json"));
    for (auto& model : models["models"])
        if (model["name"] == "KD-3100") {
            auto& features = model["dadorira"]["features"];
            features.erase(std::remove(features.begin(), features.end(), "scene_mesh"), features.end());
        }
    for (const auto& model : kvar::device::PhoneModel::ParseList(models))
        if (model.Name() == "KD-3100")
            return std::make_shared<kvar::device::SimulatedDevice>(kvar::device::testing::WallScenario(2.0), model);
    return nullptr;
}

TEST_F(SessionHandlerTest, AnUnsupportedConfigurationKeepsTheSessionToStop) {
    const auto device = PhoneWithoutSceneMesh();
    ASSERT_TRUE(device);
    ARSession::SetDevice(device);
    DaDoriraSessionHandler* handler = AddHandler();
    handler->CloseSession();
    handler->SceneMeshConfig->depthConfiguration = 9;  // a depth size the phone lacks
    handler->ConfigType(DaDoriraSessionHandler::ARConfigKind::SceneMesh);
    player.RunFrames(3);
    EXPECT_EQ(Errors(), std::vector<std::string>{"This config is not supported on this device."});
    EXPECT_TRUE(ARSession::SessionCreated());
    EXPECT_FALSE(handler->IsSessionAvailable());
    const int stops = ARSession::CallLog().stops;
    handler->CloseSession();
    EXPECT_EQ(ARSession::CallLog().stops, stops + 1);
    EXPECT_FALSE(ARSession::SessionCreated());
}

TEST_F(SessionHandlerTest, AKindChangeClosesWaitsTwoFrameEndsAndOpens) {
    DaDoriraSessionHandler* handler = AddHandler();
    player.Step();
    const int creates = ARSession::CallLog().creates;
    handler->ConfigType(DaDoriraSessionHandler::ARConfigKind::BodyNoMask);
    EXPECT_FALSE(ARSession::SessionCreated()) << "closed at once";
    player.Step();
    EXPECT_EQ(ARSession::CallLog().creates, creates) << "one frame end";
    player.Step();
    EXPECT_EQ(ARSession::CallLog().creates, creates + 1) << "opened after the second";
    ASSERT_NE(ARSession::Configuration(), nullptr);
    EXPECT_EQ(ARSession::Configuration()->trackingType, ARTrackingType::Body);
    EXPECT_FALSE(ARSession::Configuration()->bodyMask);
    EXPECT_EQ(handler->CurrentConfig(), handler->BodyNoMaskTrackingConfig);

    handler->ConfigType(static_cast<DaDoriraSessionHandler::ARConfigKind>(9));
    EXPECT_EQ(handler->CurrentConfig(), handler->WorldTrackingConfig);
    handler->ConfigType(DaDoriraSessionHandler::ARConfigKind::None);
    EXPECT_EQ(handler->CurrentConfig(), handler->WorldTrackingConfig);
}

TEST_F(SessionHandlerTest, SessionUpdatedEveryFrameAndPauseWithTheApp) {
    phone.Script(R"({"available": false})");
    DaDoriraSessionHandler* handler = AddHandler();
    int updates = 0;
    handler->SessionUpdated.Add([&updates] { ++updates; });
    player.RunFrames(3);
    EXPECT_EQ(updates, 3) << "also without a session";

    phone.Script("{}");
    console.Clear();
    handler->CloseSession();
    EXPECT_EQ(console.Count("[VantrixDaDoriraConnector] DaDorira session stoped."), 1u);
    EXPECT_TRUE(handler->OpenSession());
    player.Step();
    player.Pause();
    EXPECT_EQ(ARSession::Status(), SessionStatus::PAUSED);
    EXPECT_TRUE(handler->IsSessionAvailable()) << "PAUSED counts";
    player.Resume();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RESUMED);
    handler->enabled(false);
    EXPECT_EQ(ARSession::Status(), SessionStatus::PAUSED);
    handler->enabled(true);
    player.Step();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RUNNING);
    player.Quit();
    EXPECT_FALSE(ARSession::SessionCreated()) << "closed when the app quits";
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
