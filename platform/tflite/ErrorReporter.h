#pragma once

#include <cstdarg>
#include <string>

namespace TfLiteHost {

// Where an interpreter's error texts go: the reporter set in the options, else standard error.
class ErrorReporter {
public:
    using Callback = void (*)(void* userData, const char* format, va_list args);

    ErrorReporter() = default;
    ErrorReporter(Callback callback, void* userData) : callback_(callback), userData_(userData) {}

    void Report(const std::string& text) const;

private:
    void Forward(const char* format, ...) const;

    Callback callback_ = nullptr;
    void* userData_ = nullptr;
};

}  // namespace TfLiteHost
