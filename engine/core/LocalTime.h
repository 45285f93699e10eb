#pragma once

#include <ctime>
#include <string>

namespace Engine {

// The wall clock's local time now, in a strftime format ("%Y-%m-%d %H:%M:%S"), for log lines
// meant for people (run headers, debug files); never for anything a test compares.
inline std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &local) ? std::string(buf) : std::string();
}

}  // namespace Engine
