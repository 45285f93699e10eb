#pragma once

#include <stdexcept>
#include <string>

namespace Zorvik {

// A native library or one of its entry points could not be found: a fault of the installation,
// raised when the entry point is first used.
class NativeCallException : public std::runtime_error {
public:
    explicit NativeCallException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Zorvik
