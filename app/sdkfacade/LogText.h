#pragma once

namespace KvApp::SDK {

// A flag as the facade's log lines write it.
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace KvApp::SDK
