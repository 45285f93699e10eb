/*
 * Maps C API type codes to element sizes and printable names, with a fallback for codes outside
 * the tables.
 */
#include "platform/tflite/Tensor.h"

#include <iterator>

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
        // Strings, resources, variants, INT4 and unknown codes end here.
        default: return 0;
    }
}

std::string TypeName(int32_t type) {
    // Indexed by the type code, so the order must match TfLiteType; code 19 is past the end and
    // gives "type 19".
    static const char* const kNames[] = {
        "NOTYPE", "FLOAT32", "INT32", "UINT8",  "INT64",     "STRING", "BOOL",
        "INT16",  "COMPLEX64", "INT8", "FLOAT16", "FLOAT64", "COMPLEX128", "UINT64",
        "RESOURCE", "VARIANT", "UINT32", "UINT16", "INT4"};
    if (type >= 0 && type < static_cast<int32_t>(std::size(kNames))) return kNames[type];
    return "type " + std::to_string(type);
}

}  // namespace TfLiteHost
