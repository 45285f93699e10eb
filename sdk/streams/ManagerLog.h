#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "sdk/core/Logger.h"

namespace Vantrix::V0 {

// The stream managers' ways of logging a caught failure. Any thread.
class ManagerLog {
public:
    // "{type} : {message}\n{stack}" to the debug file (SDKDebug, Save) and at Debug.
    static void Frame(const std::exception& e);
    // The same text to the debug file, and Utils::FormatException at Debug.
    static void Caught(const std::exception& e);
    // "{type} : {message}\n{stack}" to the debug file, and the message followed directly by
    // the stack trace at `level`.
    static void Failure(const std::exception& e, LogLevel level);
    // A text to the debug file and at Debug.
    static void Both(std::string_view text);
    // A text at a level through the SDK-wide logger.
    static void Write(LogLevel level, std::string_view text);
    // A class's name without its namespaces ("VantrixPlaneManager"), for log lines.
    static std::string ClassName(const std::type_info& type);
};

}  // namespace Vantrix::V0
