#include "sdk/core/SdkLog.h"

#include <atomic>
#include <mutex>

namespace Vantrix::V0 {
namespace {

std::atomic<std::shared_ptr<const Logger>>& Slot() {
    static std::atomic<std::shared_ptr<const Logger>> slot;
    return slot;
}

}  // namespace

std::shared_ptr<const Logger> SdkLog::Current() {
    auto current = Slot().load();
    if (current) return current;
    static std::once_flag once;
    std::call_once(once, [] {
        auto first = std::make_shared<const Logger>();
        std::shared_ptr<const Logger> expected;
        Slot().compare_exchange_strong(expected, first);
    });
    return Slot().load();
}

std::shared_ptr<const Logger> SdkLog::CurrentIfAny() { return Slot().load(); }

void SdkLog::Replace() {
    auto fresh = std::make_shared<const Logger>();
    Slot().store(std::move(fresh));
}

}  // namespace Vantrix::V0
