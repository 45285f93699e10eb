#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/Application.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/SimulatedDevice.h"
#include "sdk/core/SdkLog.h"

namespace Vantrix::ThirdParty::DaDoriraConnector::Testing {

// A simulated phone with the AR platform for one test (under the device root the test set):
// the platform's script and the Android host's camera permission, verbose SDK logging, and a
// world from a scenario built in code or loaded.
class DaDoriraTestPhone {
public:
    explicit DaDoriraTestPhone(kvar::device::Scenario scenario, const std::string& model = "KD-3100")
        : DaDoriraTestPhone(std::make_shared<kvar::device::SimulatedDevice>(
              std::move(scenario), *kvar::device::PhoneModel::FindBuiltin(model))) {}
    explicit DaDoriraTestPhone(std::shared_ptr<const kvar::device::SimulatedDevice> device) : device_(std::move(device)) {
        Platform::DaDorira::ARSession::SetDevice(device_);
        Camera(Platform::Android::PermissionScript::Granted);
        Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config");
        Engine::DeviceFiles::WriteAllText("/data/local/tmp/vantrix/config/vantrix_log_settings", "loglevel=verbose");
        V0::SdkLog::Replace();
    }
    ~DaDoriraTestPhone() {
        V0::SdkLog::Replace();
        Platform::DaDorira::ARSession::SetDevice(nullptr);
        Platform::DaDorira::ARSession::SetClock(nullptr);
        Engine::Android::SetJavaHost(nullptr);
    }
    DaDoriraTestPhone(const DaDoriraTestPhone&) = delete;
    DaDoriraTestPhone& operator=(const DaDoriraTestPhone&) = delete;

    // The platform's script ("{}" for the defaults), read afresh.
    void Script(const std::string& json) {
        const auto path = *Engine::DeviceStorage::Resolve("/simulation/dadorira.json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
        Platform::DaDorira::ARSession::Reset();
    }
    void Camera(Platform::Android::PermissionScript script) {
        Platform::Android::AndroidHostConfig config;
        config.permissions[Platform::DaDorira::ARSession::kCameraPermission] = {script, 0};
        config.dialogPausesApp = false;
        config.model = "KV-P1";  // the SDK test phone's model, whose device profile the tests write
        host_ = std::make_shared<Platform::Android::AndroidHost>(config);
        Engine::Android::SetJavaHost(host_);
    }
    Platform::Android::AndroidHost& Host() { return *host_; }
    const kvar::device::SimulatedDevice& Device() const { return *device_; }

private:
    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    std::shared_ptr<Platform::Android::AndroidHost> host_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector::Testing
