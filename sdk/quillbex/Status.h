#pragma once

#include <optional>
#include <string>

#include "platform/quillbex/quillbex.h"
#include "sdk/quillbex/ErrorCause.h"
#include "sdk/quillbex/ErrorLevel.h"

namespace Quillbex {

// The framework's error record. The texts belong to the framework and are decoded each time
// they are read (null pointer: null text); copy them at once (ApiException does). SDK code
// that detects a failure of its own builds a Status with level and cause only.
class Status {
public:
    Status() = default;
    Status(ErrorLevel level, ErrorCause cause) : level(level), cause(cause) {}
    // The record as quillbex_get_last_error returned it.
    explicit Status(const quillbex_status& native);

    ErrorLevel Level() const { return level; }
    ErrorCause Cause() const { return cause; }
    std::optional<std::string> Message() const;
    std::optional<std::string> Block() const;
    std::optional<std::string> Trace() const;

    ErrorLevel level = ErrorLevel::Undefined;
    ErrorCause cause = ErrorCause::None;

private:
    const char* messagePtr = nullptr;
    const char* blockPtr = nullptr;
    const char* tracePtr = nullptr;
};

}  // namespace Quillbex
