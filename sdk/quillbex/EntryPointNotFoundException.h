#pragma once

#include <stdexcept>
#include <string>

namespace Quillbex {

// The framework's library lacks an entry point. The next call of that entry point looks for
// it again.
class EntryPointNotFoundException : public std::runtime_error {
public:
    explicit EntryPointNotFoundException(const std::string& message)
        : std::runtime_error(message) {}
};

}  // namespace Quillbex
