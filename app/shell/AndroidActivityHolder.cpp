/*
 * Forwards analytics calls to the activity captured in the constructor, or logs them when there is
 * none. That choice is made once: a Java host installed afterwards is not picked up by an existing
 * holder.
 */
#include "app/shell/AndroidActivityHolder.h"

#include "engine/core/Console.h"

namespace Common {

AndroidActivityHolder::AndroidActivityHolder() {
    // Without a host activity_ stays empty, which is what the other methods test.
    if (Engine::Android::JavaHost()) activity_ = Engine::Android::CurrentActivity();
}

void AndroidActivityHolder::InitSdk() {
    if (!activity_) {
        Engine::Console::Log("analytics: InitSDK (no Android side)");
        return;
    }
    activity_.Call("InitSDK");
}

void AndroidActivityHolder::SendEvent(const std::string& eventName, const std::string& keys,
                                      const std::string& values) {
    if (!activity_) {
        Engine::Console::Log("analytics: SendEvent " + eventName + " (no Android side)");
        return;
    }
    activity_.Call("SendEvent", eventName, keys, values);
}

}  // namespace Common
