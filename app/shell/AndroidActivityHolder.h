#pragma once

#include "app/shell/IEventSender.h"
#include "engine/android/AndroidJava.h"

namespace Common {

// Sends analytics through the current Android activity ("InitSDK", "SendEvent"), taken when
// the holder is made. Without the Android side the calls are logged and go nowhere.
class AndroidActivityHolder : public IEventSender {
public:
    AndroidActivityHolder();
    void InitSdk() override;
    void SendEvent(const std::string& eventName, const std::string& keys,
                   const std::string& values) override;

private:
    Engine::Android::AndroidJavaObject activity_;
};

}  // namespace Common
