#pragma once

// Status codes and execution modes of the Zorvik NN runtime, as its library reports and takes
// them.

#include <cstdint>
#include <string>

namespace Zorvik {

enum NCSWrapErrorT : int32_t {
    NCSWRAP_SUCCESS = 0,
    NCSWRAP_FAILURE = -1,
    NCSWRAP_ERROR_FILE_NOT_FOUND = -11,
    NCSWRAP_ERROR_EXECUTOR_NOT_FOUND = -12,
    NCSWRAP_ERROR_ILLEGAL_NETWORK = -21,
    NCSWRAP_ERROR_ILLEGAL_CONTEXT = -22,
    NCSWRAP_ERROR_ILLEGAL_ARGUMENT = -23,
    NCSWRAP_ERROR_INDEX_OUT_OF_RANGE = -31,
    NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH = -32,
    NCSWRAP_ERROR_NULL_REFERENCE = -33,
    NCSWRAP_ERROR_INVALID_OPERATION = -41,
    NCSWRAP_ERROR_NOT_SUPPORTED = -51,
};

enum NCSWrapExecModeT : int32_t {
    NCSWRAP_EXEC_MODE_CPU = 0,
    NCSWRAP_EXEC_MODE_CUDA = 1,
    NCSWRAP_EXEC_MODE_CUDNN = 2,
    NCSWRAP_EXEC_MODE_OPENCL_GPU = 3,
    NCSWRAP_EXEC_MODE_OPENCL_CPU = 4,
};

// The enumerator's name ("NCSWRAP_ERROR_FILE_NOT_FOUND"); the number in decimal for a value
// without one.
std::string NCSWrapErrorName(int32_t code);
std::string NCSWrapExecModeName(int32_t mode);

}  // namespace Zorvik
