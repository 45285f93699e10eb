#pragma once

#include <charconv>
#include <string>

namespace KvApp::SDK {

// A flag as the facade's log lines write it.
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A number as the facade's texts write it: the shortest decimal that reads back as the same
// float ("1.2", "0.8", "3").
inline std::string Decimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace KvApp::SDK
