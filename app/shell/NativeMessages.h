#pragma once

#include <string_view>

namespace Common {

// A component that takes the Android side's messages by operation name, as the platform
// delivers them to a named scene object.
class INativeMessageReceiver {
public:
    virtual ~INativeMessageReceiver() = default;
    // True when the operation exists on this component.
    virtual bool OnNativeMessage(std::string_view method, std::string_view text) = 0;
};

// Delivers a message from the Android side: to the receivers of the first active scene object
// named `object`. A message for an object that does not exist, or that no receiver takes, is
// lost (logged as a warning), as on the phone. Main thread.
class NativeMessages {
public:
    static bool Deliver(std::string_view object, std::string_view method, std::string_view text);
};

}  // namespace Common
