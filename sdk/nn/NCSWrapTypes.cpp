#include "sdk/nn/NCSWrapTypes.h"

namespace Zorvik {

std::string NCSWrapErrorName(int32_t code) {
    switch (code) {
        case NCSWRAP_SUCCESS: return "NCSWRAP_SUCCESS";
        case NCSWRAP_FAILURE: return "NCSWRAP_FAILURE";
        case NCSWRAP_ERROR_FILE_NOT_FOUND: return "NCSWRAP_ERROR_FILE_NOT_FOUND";
        case NCSWRAP_ERROR_EXECUTOR_NOT_FOUND: return "NCSWRAP_ERROR_EXECUTOR_NOT_FOUND";
        case NCSWRAP_ERROR_ILLEGAL_NETWORK: return "NCSWRAP_ERROR_ILLEGAL_NETWORK";
        case NCSWRAP_ERROR_ILLEGAL_CONTEXT: return "NCSWRAP_ERROR_ILLEGAL_CONTEXT";
        case NCSWRAP_ERROR_ILLEGAL_ARGUMENT: return "NCSWRAP_ERROR_ILLEGAL_ARGUMENT";
        case NCSWRAP_ERROR_INDEX_OUT_OF_RANGE: return "NCSWRAP_ERROR_INDEX_OUT_OF_RANGE";
        case NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH: return "NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH";
        case NCSWRAP_ERROR_NULL_REFERENCE: return "NCSWRAP_ERROR_NULL_REFERENCE";
        case NCSWRAP_ERROR_INVALID_OPERATION: return "NCSWRAP_ERROR_INVALID_OPERATION";
        case NCSWRAP_ERROR_NOT_SUPPORTED: return "NCSWRAP_ERROR_NOT_SUPPORTED";
        default: return std::to_string(code);
    }
}

std::string NCSWrapExecModeName(int32_t mode) {
    switch (mode) {
        case NCSWRAP_EXEC_MODE_CPU: return "NCSWRAP_EXEC_MODE_CPU";
        case NCSWRAP_EXEC_MODE_CUDA: return "NCSWRAP_EXEC_MODE_CUDA";
        case NCSWRAP_EXEC_MODE_CUDNN: return "NCSWRAP_EXEC_MODE_CUDNN";
        case NCSWRAP_EXEC_MODE_OPENCL_GPU: return "NCSWRAP_EXEC_MODE_OPENCL_GPU";
        case NCSWRAP_EXEC_MODE_OPENCL_CPU: return "NCSWRAP_EXEC_MODE_OPENCL_CPU";
        default: return std::to_string(mode);
    }
}

}  // namespace Zorvik
