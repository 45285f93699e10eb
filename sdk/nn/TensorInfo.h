#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TensorFlowLite {

// Element types of a tensor; the values are the C API's.
enum class DataType : int32_t {
    NoType = 0,
    Float32 = 1,
    Int32 = 2,
    UInt8 = 3,
    Int64 = 4,
    String = 5,
    Bool = 6,
    Int16 = 7,
    Complex64 = 8,
    Int8 = 9,
    Float16 = 10,
};

// Bytes per element of a type, 0 for one without a fixed size (String, NoType).
int ElementSize(DataType type);

struct QuantizationParams {
    float scale = 0.0f;
    int zeroPoint = 0;
};

// A tensor's description as the runtime sizes its buffers and converts layouts by it.
struct TensorInfo {
    std::string name;
    DataType type = DataType::NoType;
    int bytes = 0;       // byte size of the tensor
    int elements = 0;    // bytes / element size of type
    int dims = 0;
    std::vector<int> shape;
    QuantizationParams quantizationParams;
};

}  // namespace TensorFlowLite
