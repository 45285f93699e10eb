/*
 * Turns a missing core manager into an exception, so callers get a reference without a null check,
 * and passes Debug lines to ManagerLog.
 */
#include "sdk/streams/ManagerHelpers.h"

#include <stdexcept>

#include "sdk/core/VantrixManager.h"
#include "sdk/streams/ManagerLog.h"

namespace Vantrix::V0 {

VantrixManager& Core() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) throw std::runtime_error("no VantrixManager in the loaded scenes");
    return *core;
}

void Debug(std::string_view text) { ManagerLog::Write(LogLevel::Debug, text); }

}  // namespace Vantrix::V0
