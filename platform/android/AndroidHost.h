#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/android/AndroidJava.h"
#include "platform/android/HostObject.h"

namespace Platform::Android {

// How the simulated user answers the system dialog for one permission.
enum class PermissionScript {
    Granted,              // granted from the start
    GrantedAfterRequest,  // missing until asked; granted `checksUntilGranted` checks after
    Refused,              // every request shows the dialog and is refused
    RefusedForGood,       // the first request is refused; later ones show no dialog at all
};

struct PermissionBehaviour {
    PermissionScript script = PermissionScript::Granted;
    int checksUntilGranted = 0;
};

struct AndroidHostConfig {
    // android.os.Build.MODEL; empty until the boot code takes it from the simulated phone.
    std::string model;
    // Permissions not listed are granted.
    std::map<std::string, PermissionBehaviour, std::less<>> permissions;
    // The system dialog sends the app to the background and back, as on a phone.
    bool dialogPausesApp = true;
};

// The Java side of the simulated phone: the host activity, android.os.Build, the package
// manager and runtime permissions, answering from a config. Install it with
// Engine::Android::SetJavaHost. Main thread only.
class AndroidHost : public Engine::Android::IJavaHost {
public:
    // Phone path of the optional per-device-root script of the simulated phone.
    static constexpr std::string_view kConfigPath = "/simulation/android.json";

    explicit AndroidHost(AndroidHostConfig config = {});

    // Reads the script from the device root: no file gives the defaults; a bad file gives
    // nullopt and the reason in `error` (file, field and what is wrong).
    static std::optional<AndroidHostConfig> LoadConfig(std::string& error);

    // Called with true and then false when the permission dialog comes and goes; the boot code
    // routes it to the engine's application pause.
    void SetPauseHook(std::function<void(bool)> hook) { pauseHook_ = std::move(hook); }

    // More classes and activity methods, for the parts of the app that talk to its activity.
    void AddClass(std::shared_ptr<HostObject> cls);
    HostObject& Activity() { return *activity_; }

    int RequestCount(std::string_view permission) const;
    int CheckCount(std::string_view permission) const;

    std::shared_ptr<Engine::Android::IJavaObject> FindClass(std::string_view name) override;
    std::shared_ptr<Engine::Android::IJavaObject> CurrentActivity() override;
    bool HasPermission(std::string_view permission) override;
    void RequestPermissions(const std::vector<std::string>& permissions) override;

private:
    struct PermissionState {
        PermissionBehaviour behaviour;
        int requests = 0;
        int checks = 0;
        int checksSinceRequest = 0;
    };
    PermissionState& State(std::string_view permission);

    AndroidHostConfig config_;
    std::map<std::string, PermissionState, std::less<>> permissions_;
    std::map<std::string, std::shared_ptr<HostObject>, std::less<>> classes_;
    std::shared_ptr<HostObject> activity_;
    std::function<void(bool)> pauseHook_;
};

}  // namespace Platform::Android
