#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/quillbex/Status.h"

namespace Quillbex {

// The error raised for every failed framework call. Its texts are copied from the Status when
// it is built, so it stays valid after the framework reuses or frees its own texts. `what()`
// is the message, or empty when the framework gave none.
class ApiException : public std::runtime_error {
public:
    explicit ApiException(const Status& status);

    const std::optional<std::string>& Message() const { return message_; }
    ErrorLevel Level() const { return level_; }
    ErrorCause Cause() const { return cause_; }
    const std::optional<std::string>& Block() const { return block_; }
    const std::optional<std::string>& Trace() const { return trace_; }

private:
    ApiException(const Status& status, std::optional<std::string> message);

    std::optional<std::string> message_;
    ErrorLevel level_;
    ErrorCause cause_;
    std::optional<std::string> block_;
    std::optional<std::string> trace_;
};

}  // namespace Quillbex
