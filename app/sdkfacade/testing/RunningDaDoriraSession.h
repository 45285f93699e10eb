#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/android/AndroidJava.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/DeviceTestScenes.h"
#include "platform/device/SimulatedDevice.h"

namespace KvApp::SDK::Testing {

// A booted player on the manual clock with the AR platform's session of a KD-3100 running in
// front of a wall (camera image 640 x 480), updated once per frame as the session handler
// does after every frame.
class RunningDaDoriraSession : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        using Platform::DaDorira::ARSession;
        ARSession::SetDevice(std::make_shared<kvar::device::SimulatedDevice>(
            kvar::device::testing::WallScenario(2.0), *kvar::device::PhoneModel::FindBuiltin("KD-3100")));
        ARSession::SetClock(nullptr);
        Platform::Android::AndroidHostConfig config;
        config.dialogPausesApp = false;
        Engine::Android::SetJavaHost(std::make_shared<Platform::Android::AndroidHost>(config));
        ARSession::CreateSession();
        ARSession::ConfigureSession({});
        ARSession::ResumeSession();
        ARSession::UpdateSession();
    }
    void TearDown() override {
        PlayerTest::TearDown();
        Platform::DaDorira::ARSession::StopSession();
        Platform::DaDorira::ARSession::SetDevice(nullptr);
        Engine::Android::SetJavaHost(nullptr);
    }
    // One frame, then the session's update.
    void Frame() {
        player.Step();
        Platform::DaDorira::ARSession::UpdateSession();
    }

    Engine::Testing::TempDeviceRoot device;
};

}  // namespace KvApp::SDK::Testing
