#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "platform/android/HostObject.h"

namespace Platform::Android {

// The system's alert dialogs on the simulated phone: the class "android.app.AlertDialog$Builder"
// (constructed with the activity; setMessage, setCancelable, setPositiveButton with a text and
// an "android.content.DialogInterface$OnClickListener", create) whose dialogs' show() records
// them and logs "AlertDialog: <message>", and the activity's runOnUiThread. The UI thread is the
// main thread here, so runOnUiThread runs its Runnable at once; an exception the step throws is
// the UI thread's (logged and kept, not passed to the caller), as on a phone. Main thread only.
class AlertDialogs {
public:
    // DialogInterface.BUTTON_POSITIVE.
    static constexpr std::int32_t kButtonPositive = -1;

    struct Dialog {
        std::string message;
        bool cancelable = false;
        std::string positiveButton;
        std::shared_ptr<Engine::Android::IJavaObject> positiveListener;
    };

    // Adds the builder class through `addClass` and runOnUiThread to `activity`.
    void Install(const std::function<void(std::shared_ptr<HostObject>)>& addClass, HostObject& activity);

    const std::vector<Dialog>& Shown() const { return shown_; }
    // The user taps the positive button of shown dialog `i` (its listener hears onClick).
    void ClickPositive(std::size_t i);
    // What steps run on the UI thread threw.
    const std::vector<std::string>& UiThreadFailures() const { return uiFailures_; }

private:
    std::vector<Dialog> shown_;
    std::vector<std::string> uiFailures_;
};

}  // namespace Platform::Android
