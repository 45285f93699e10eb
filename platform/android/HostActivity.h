#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidHost.h"

namespace Platform::Android {

// The app's own Android activity on the simulated phone: the static methods of its class
// (permissions, settings, market, background, clipboard), the messages it sends back to the
// scene object "NativeBridge", and the methods of the current activity object (free space,
// joining MP4 files, moving a file into the gallery, analytics). Install it on the host at
// boot. Main thread only, as the app's calls are.
//
// Permissions come from the host's per-device-root script. requestAllPermission asks for
// every permission the app needs; the answer comes as one message once the dialog is gone
// (the start of the next frame, through the main thread's synchronisation context):
// "onAllPermissionsAllow" when all are granted, "ShowSettingDlg" when one was refused for good,
// else "ShowDeniedDlg" with the missing names joined by ",". A request made while the dialog
// shows is ignored and answered by nothing, as on Android.
class HostActivity : public std::enable_shared_from_this<HostActivity> {
public:
    static constexpr std::string_view kClassName = "com.tarrowmill.zelt.MainActivity";
    // Where "MoveToDCIM" puts files: the phone's gallery, outside the app's own folders.
    static constexpr std::string_view kGalleryFolder = "/storage/emulated/0/DCIM/Camera";
    // Largest input "MoveToDCIM" moves.
    static constexpr std::uint64_t kMaxMoveBytes = 2ull << 30;

    // A message for a scene object: object name, operation name, its one text argument.
    using MessageHook = std::function<void(const std::string& object, const std::string& method,
                                           const std::string& text)>;

    struct Event {
        std::string name, keys, values;
    };

    // Adds the class and the activity methods to `host`; the activity keeps a weak reference.
    static std::shared_ptr<HostActivity> Install(const std::shared_ptr<AndroidHost>& host,
                                                 std::vector<std::string> neededPermissions);
    // The permissions this app asks for.
    static std::vector<std::string> DefaultPermissions();

    void SetMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    // What the calls that only log did, for checks.
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::string& Clipboard() const { return clipboard_; }
    const std::vector<Event>& AnalyticsEvents() const { return events_; }
    bool AnalyticsStarted() const { return analyticsStarted_; }

    // Free bytes for "GetSurSpace": the host's script, else statvfs of the device root.
    std::int64_t FreeBytes() const;

private:
    HostActivity(std::weak_ptr<AndroidHost> host, std::vector<std::string> needed)
        : host_(std::move(host)), needed_(std::move(needed)) {}
    void RequestAllPermission(bool firstRequest);
    void Answer();
    void Send(const std::string& method, const std::string& text);
    std::string ApendMp4(const std::vector<std::string>& paths, const std::string& destination);
    std::string MoveToDCIM(const std::string& source, const std::string& name);
    void Note(std::string call);

    std::weak_ptr<AndroidHost> host_;
    std::vector<std::string> needed_;
    MessageHook messageHook_;
    std::vector<std::string> calls_;
    std::string clipboard_;
    std::vector<Event> events_;
    bool analyticsStarted_ = false;
};

}  // namespace Platform::Android
