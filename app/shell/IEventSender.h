#pragma once

#include <string>

namespace Common {

// Where analytics events go.
class IEventSender {
public:
    virtual ~IEventSender() = default;
    virtual void InitSdk() = 0;
    // Keys and values each joined with ",".
    virtual void SendEvent(const std::string& eventName, const std::string& keys,
                           const std::string& values) = 0;
};

}  // namespace Common
