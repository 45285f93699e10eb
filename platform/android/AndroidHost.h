#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/android/AndroidJava.h"
#include "platform/android/AlertDialogs.h"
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
    // Free bytes of the storage the app records to, as the phone reports them; unset: the
    // host file system's figure for the device root (statvfs).
    std::optional<std::int64_t> freeSpaceBytes;
};

// The Java side of the simulated phone: the host activity, android.os.Build, the package
// manager and runtime permissions, answering from a config. Install it with
// Engine::Android::SetJavaHost; create it with std::make_shared. Main thread only.
//
// The permission dialog behaves as Android's: one shows at a time, and a request made while
// one shows is ignored (counted by RequestCount, not shown). A dialog sends the app to the
// background and back (dialogPausesApp): the engine hears of it at the start of the next
// frame, through the main thread's synchronisation context, and the dialog is gone once the
// app is back. Without a running player (no main context) the trip happens inside the request.
class AndroidHost : public Engine::Android::IJavaHost,
                    public std::enable_shared_from_this<AndroidHost> {
public:
    // Phone path of the optional per-device-root script of the simulated phone.
    static constexpr std::string_view kConfigPath = "/simulation/android.json";
    static constexpr std::uint64_t kMaxConfigBytes = 1u << 20;

    explicit AndroidHost(AndroidHostConfig config = {});

    // Reads the script from the device root: no file gives the defaults; a bad file (one that
    // is not a regular file, not JSON, or has an unknown key or a bad value) gives nullopt and
    // the reason in `error` ("<file>: <field>: <what is wrong>").
    static std::optional<AndroidHostConfig> LoadConfig(std::string& error);
    // The script's text (`source` names it in errors).
    static std::optional<AndroidHostConfig> ParseConfig(std::string_view text,
                                                        const std::string& source,
                                                        std::string& error);

    // Called with true and then false when the permission dialog's trip to the background
    // starts and ends; the boot code routes it to the engine's application pause and return.
    void SetPauseHook(std::function<void(bool)> hook) { pauseHook_ = std::move(hook); }
    // A permission dialog is showing (asked for, the app not back yet).
    bool DialogShowing() const { return dialogShowing_; }
    // Dialogs shown so far, for all permissions.
    int DialogCount() const { return dialogs_; }

    // The alert dialogs the app showed (android.app.AlertDialog$Builder, runOnUiThread).
    AlertDialogs& Alerts() { return alerts_; }

    // More classes and activity methods, for the parts of the app that talk to its activity.
    void AddClass(std::shared_ptr<HostObject> cls);
    HostObject& Activity() { return *activity_; }

    int RequestCount(std::string_view permission) const;
    // The script of a permission (Granted for unlisted ones), and whether its dialog showed.
    PermissionScript ScriptOf(std::string_view permission) const;
    bool DialogShown(std::string_view permission) const;
    const AndroidHostConfig& Config() const { return config_; }
    // Scripts the free space from now on (nullopt: the host file system's figure again).
    void SetFreeSpaceBytes(std::optional<std::int64_t> bytes) { config_.freeSpaceBytes = bytes; }
    int CheckCount(std::string_view permission) const;

    std::shared_ptr<Engine::Android::IJavaObject> FindClass(std::string_view name) override;
    std::shared_ptr<Engine::Android::IJavaObject> CurrentActivity() override;
    bool HasPermission(std::string_view permission) override;
    void RequestPermissions(const std::vector<std::string>& permissions) override;

private:
    struct PermissionState {
        PermissionBehaviour behaviour;
        int requests = 0;  // made by the app, shown or not
        int dialogs = 0;   // shown
        int checks = 0;
        int checksSinceRequest = 0;
    };
    PermissionState& State(std::string_view permission);

    AndroidHostConfig config_;
    std::map<std::string, PermissionState, std::less<>> permissions_;
    std::map<std::string, std::shared_ptr<HostObject>, std::less<>> classes_;
    std::shared_ptr<HostObject> activity_;
    AlertDialogs alerts_;
    std::function<void(bool)> pauseHook_;
    bool dialogShowing_ = false;
    int dialogs_ = 0;
};

}  // namespace Platform::Android
