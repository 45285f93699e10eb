#pragma once

#include <stdexcept>
#include <string>

namespace Quillbex {

// The framework's shared library could not be opened. Nothing is remembered: the next
// framework call tries to open it again.
class LibraryNotFoundException : public std::runtime_error {
public:
    explicit LibraryNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quillbex
