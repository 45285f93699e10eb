/*
 * Keeps the SDK-wide logger in one shared slot, which Current fills on first use and Replace
 * overwrites. Callers receive a shared_ptr, so a logger already in use outlives its replacement.
 */
#include "sdk/core/SdkLog.h"

#include <mutex>

#include "engine/core/Published.h"

namespace Vantrix::V0 {
namespace {

Engine::Published<const Logger>& Slot() {
    static Engine::Published<const Logger> slot;
    return slot;
}

}  // namespace

std::shared_ptr<const Logger> SdkLog::Current() {
    auto current = Slot().load();
    if (current) return current;
    static std::once_flag once;
    std::call_once(once, [] {
        Slot().ReplaceIf(nullptr, std::make_shared<const Logger>());
    });
    return Slot().load();
}

// Never creates a logger. Logger's constructor relies on this: calling Current from there could
// re-enter the call_once that is running it.
std::shared_ptr<const Logger> SdkLog::CurrentIfAny() { return Slot().load(); }

void SdkLog::Replace() {
    auto fresh = std::make_shared<const Logger>();
    Slot().store(std::move(fresh));
}

}  // namespace Vantrix::V0
