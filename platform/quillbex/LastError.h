#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/quillbex/quillbex.h"

namespace Platform::Quillbex {

// The calling thread's last error. Every entry point clears it first, so its texts stay valid
// until the thread's next call.
class LastError {
public:
    static void Clear();
    static void Set(std::int32_t level, std::int32_t cause, std::optional<std::string> message,
                    std::optional<std::string> block = std::nullopt,
                    std::optional<std::string> trace = std::nullopt);
    static quillbex_status Get();
};

}  // namespace Platform::Quillbex
