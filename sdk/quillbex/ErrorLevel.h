#pragma once

#include <cstdint>

namespace Quillbex {

// Severity of a framework failure.
enum class ErrorLevel : std::int32_t {
    Undefined = 0,
    Fail = 1,
    Fatal = 2,
};

}  // namespace Quillbex
