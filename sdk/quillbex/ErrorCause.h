#pragma once

#include <cstdint>

namespace Quillbex {

// Cause of a framework failure.
enum class ErrorCause : std::int32_t {
    None = 0,
    NotFound = 1,
    InvalidArgument = 2,
    ResourceExhausted = 3,
    PermissionDenied = 4,
    Busy = 5,
    Timeout = 6,
    Cancelled = 7,
    Aborted = 8,
    AlreadyExists = 9,
    InvalidOperation = 10,
    OutOfRange = 11,
    DataLoss = 12,
    HardwareError = 13,
    NotSupported = 14,
    Unknown = 15,
};

}  // namespace Quillbex
