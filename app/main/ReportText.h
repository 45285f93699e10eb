#pragma once

#include <cstdio>
#include <string>

namespace KvApp {

// A number as the run reports print it: two decimals.
inline std::string Fixed(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

}  // namespace KvApp
