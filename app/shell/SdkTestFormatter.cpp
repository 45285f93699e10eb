#include "app/shell/SdkTestFormatter.h"

#include "app/shell/AndroidActivityHolder.h"

namespace Common {

SdkTestFormatter& SdkTestFormatter::Instance() {
    static SdkTestFormatter instance;
    return instance;
}

SdkTestFormatter::SdkTestFormatter() : sender_(std::make_unique<AndroidActivityHolder>()) {}

void SdkTestFormatter::InitSdk() { sender_->InitSdk(); }

void SdkTestFormatter::SendEvent(std::string_view eventName, const Parameters& parameters) {
    std::string keys, values;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) {
            keys += ",";
            values += ",";
        }
        keys += parameters[i].first;
        values += parameters[i].second;
    }
    sender_->SendEvent(std::string(eventName), keys, values);
}

}  // namespace Common
