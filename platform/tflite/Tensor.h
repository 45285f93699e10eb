#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tflite/OpTypes.h"

namespace TfLiteHost {

// One tensor of an interpreter: what the C API's TfLiteTensor handle points at.
struct Tensor {
    std::string name;
    int32_t type = 0;             // TfLiteType
    Shape shape;
    float scale = 0.0f;
    int32_t zeroPoint = 0;
    bool isConstant = false;
    std::vector<float> floats;    // float contents (constants copied from the model)
    std::vector<int32_t> ints;    // int32 constant contents
    std::vector<uint16_t> halves; // float16 constant contents (until DEQUANTIZE folds them)
    void* data = nullptr;         // the contents, null while unallocated
    size_t bytes = 0;             // byte size of the current shape

    int64_t Elements() const { return ElementCount(shape); }
    float* Floats() { return static_cast<float*>(data); }
    const float* Floats() const { return static_cast<const float*>(data); }
};

// Bytes per element of a C API type; 0 for a type without a fixed size.
size_t TypeByteSize(int32_t type);
// The format's name of a C API type ("FLOAT16").
std::string TypeName(int32_t type);

}  // namespace TfLiteHost
