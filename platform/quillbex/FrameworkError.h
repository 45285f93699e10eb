#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/quillbex/quillbex.h"

namespace Platform::Quillbex {

// Fails the current framework call: the entry point returns a non-zero status and the
// thread's last error gets level Fail, this cause (a QUILLBEX_CAUSE_... value) and the text as
// message. Property handlers of stream kinds throw it to refuse a read or write.
class FrameworkError : public std::runtime_error {
public:
    FrameworkError(std::int32_t cause, const std::string& message)
        : std::runtime_error(message), cause_(cause) {}
    std::int32_t Cause() const { return cause_; }

private:
    std::int32_t cause_;
};

}  // namespace Platform::Quillbex
