#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Zorvik {

// A failure of the NN runtime: `errCode` is the library's NCSWrapErrorT status (0 for a status
// outside the known codes) and `errMsg` the prefixed message, also given by what().
class NCSWrapException : public std::runtime_error {
public:
    NCSWrapException(int32_t err, const std::string& msg)
        : std::runtime_error(msg), errCode(err), errMsg(msg) {}

    int32_t errCode;
    std::string errMsg;
};

}  // namespace Zorvik
