/*
 * Gives the byte size of an element type, by which the runtime turns a tensor's byte size into an
 * element count.
 */
#include "sdk/nn/TensorInfo.h"

namespace TensorFlowLite {

int ElementSize(DataType type) {
    switch (type) {
        case DataType::Float32: case DataType::Int32: return 4;
        case DataType::Int64: case DataType::Complex64: return 8;
        case DataType::Int16: case DataType::Float16: return 2;
        case DataType::UInt8: case DataType::Int8: case DataType::Bool: return 1;
        default: return 0;
    }
}

}  // namespace TensorFlowLite
