#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/IEventSender.h"

namespace Common {

// The analytics test events of the developer panel.
struct TestEventNames {
    static constexpr std::string_view TestEvent01 = "test_event_01";
    static constexpr std::string_view TestEvent02 = "test_event_02";
};

// Formats analytics events for the sender (the Android activity): the parameters' keys and
// values each joined with "," in their order. Lives from its first use to the end of the run.
// Main thread only.
class SdkTestFormatter {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static SdkTestFormatter& Instance();

    void InitSdk();
    void SendEvent(std::string_view eventName, const Parameters& parameters);

    // Replaces the sender (tests; the default is the Android activity).
    void SetSender(std::unique_ptr<IEventSender> sender) { sender_ = std::move(sender); }

private:
    SdkTestFormatter();
    std::unique_ptr<IEventSender> sender_;
};

}  // namespace Common
