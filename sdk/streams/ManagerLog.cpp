/*
 * Sends caught failures to two places, the debug file through SDKDebug and the current SDK logger
 * through Write. The debug file gets the full description each time, while the logger's text and
 * level depend on the method called.
 */
#include "sdk/streams/ManagerLog.h"

#include "engine/scene/TypeName.h"

#include "sdk/core/SDKDebug.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Utils.h"

namespace Vantrix::V0 {

void ManagerLog::Frame(const std::exception& e) { Both(Utils::DescribeException(e)); }

void ManagerLog::Caught(const std::exception& e) {
    SDKDebug::Log(Utils::DescribeException(e), LogType::Save);
    Write(LogLevel::Debug, Utils::FormatException(e));
}

void ManagerLog::Failure(const std::exception& e, LogLevel level) {
    SDKDebug::Log(Utils::DescribeException(e), LogType::Save);
    Write(level, std::string(e.what()) + Utils::StackTrace(e));
}

void ManagerLog::Both(std::string_view text) {
    SDKDebug::Log(text, LogType::Save);
    Write(LogLevel::Debug, text);
}

void ManagerLog::Write(LogLevel level, std::string_view text) {
    SdkLog::Current()->WriteLog(level, text);
}

std::string ManagerLog::ClassName(const std::type_info& type) {
    std::string name = Engine::TypeName(type);
    // Cuts after the last "::", so "A::B::C" becomes "C"; a name without one stays whole.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace Vantrix::V0
