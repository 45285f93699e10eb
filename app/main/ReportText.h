#pragma once

#include <cstdio>
#include <string>

#include "engine/runtime/Time.h"

namespace KvApp {

// A number as the run reports print it: two decimals.
inline std::string Fixed(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// The scene time that starts a report's line: "t=5.23s ".
inline std::string Stamp() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "t=%.2fs ", Engine::Time::time());
    return buf;
}

}  // namespace KvApp
