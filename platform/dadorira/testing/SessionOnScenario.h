#pragma once

#include <memory>

#include "engine/android/AndroidJava.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/SimulatedDevice.h"

namespace Platform::DaDorira::Testing {

// A headless player with the platform's session on a KD-3100 in a scenario built by the test,
// the camera permission granted, and the session clock in the test's hands (`At`).
class SessionOnScenario : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Platform::Android::AndroidHostConfig config;
        config.permissions[ARSession::kCameraPermission] = {Platform::Android::PermissionScript::Granted, 0};
        Engine::Android::SetJavaHost(std::make_shared<Platform::Android::AndroidHost>(config));
    }
    void TearDown() override {
        ARSession::SetDevice(nullptr);
        ARSession::SetClock(nullptr);
        Engine::Android::SetJavaHost(nullptr);
        PlayerTest::TearDown();
    }
    // A running session on `scenario` with its first frame taken.
    void Run(kvar::device::Scenario scenario, ARConfigBase config = {}) {
        device = std::make_shared<kvar::device::SimulatedDevice>(std::move(scenario),
                                                                 *kvar::device::PhoneModel::FindBuiltin("KD-3100"));
        ARSession::SetDevice(device);
        ARSession::SetClock([this] { return seconds; });
        ARSession::CreateSession();
        ARSession::ConfigureSession(config);
        ARSession::ResumeSession();
        ARSession::UpdateSession();
    }
    // The frame of session time `t` (seconds).
    void At(double t) {
        seconds = t;
        ARSession::UpdateSession();
    }

    Engine::Testing::TempDeviceRoot root;
    std::shared_ptr<kvar::device::SimulatedDevice> device;
    double seconds = 0;
};

}  // namespace Platform::DaDorira::Testing
