#include "platform/tflite/Tensor.h"

#include "platform/tflite/TfLiteCApi.h"

namespace TfLiteHost {

size_t TypeByteSize(int32_t type) {
    switch (type) {
        case kTfLiteFloat32: case kTfLiteInt32: case kTfLiteUInt32: return 4;
        case kTfLiteInt64: case kTfLiteUInt64: case kTfLiteFloat64: case kTfLiteComplex64:
            return 8;
        case kTfLiteComplex128: return 16;
        case kTfLiteInt16: case kTfLiteUInt16: case kTfLiteFloat16: return 2;
        case kTfLiteUInt8: case kTfLiteInt8: case kTfLiteBool: return 1;
        default: return 0;
    }
}

}  // namespace TfLiteHost
