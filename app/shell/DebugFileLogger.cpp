/*
 * Translates the app's log modes into the SDK's log types and forwards the text, so console
 * output, file writing and the file's path all come from the SDK.
 */
#include "app/shell/DebugFileLogger.h"

#include "sdk/core/SDKDebug.h"

namespace Common {

void DebugFileLogger::Log(std::string_view text, LogMode mode) {
    using Vantrix::V0::LogType;
    // Unknown values log as Log, as None does.
    LogType type = mode == LogMode::Error ? LogType::Error
                   : mode == LogMode::Save ? LogType::Save
                                           : LogType::Log;
    Vantrix::V0::SDKDebug::Log(text, type);
}

std::string DebugFileLogger::FilePath() { return Vantrix::V0::SDKDebug::FilePath(); }

}  // namespace Common
