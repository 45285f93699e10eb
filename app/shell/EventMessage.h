#pragma once

#include <any>
#include <string>
#include <utility>

namespace Common {

// What an EventCenter handler receives: the event's name and its data (empty, or an
// enumeration value for the effect events). Handlers read it during their call and never keep
// it: EventCenter::Dispatch(name, data) hands every event the same reused message.
class EventMessage {
public:
    EventMessage(std::string name, std::any data) : name_(std::move(name)), data_(std::move(data)) {}

    const std::string& Name() const { return name_; }
    const std::any& Data() const { return data_; }
    void Set(std::string name, std::any data) {
        name_ = std::move(name);
        data_ = std::move(data);
    }

private:
    std::string name_;
    std::any data_;
};

}  // namespace Common
