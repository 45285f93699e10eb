#pragma once

// A model file read into plain records: what the interpreter builds itself from. Constant data
// points into the model's bytes, which outlive the graph.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tflite/OpTypes.h"

namespace TfLiteHost {

struct TensorDesc {
    std::string name;
    int32_t type = 0;                // the C API's TfLiteType
    Shape shape;
    const uint8_t* data = nullptr;   // constant contents, or null for an activation
    size_t dataBytes = 0;
    std::vector<uint8_t> expanded;   // the dense contents of a sparse constant (`data` points here)
    bool wasSparse = false;
    float scale = 0.0f;              // first quantisation scale, 0 when none
    int32_t zeroPoint = 0;
    bool isVariable = false;
};

struct NodeDesc {
    int32_t builtinCode = 0;
    int32_t version = 1;
    std::string customCode;          // for CUSTOM operators
    std::vector<uint8_t> customOptions;
    std::optional<OpKind> kind;      // none when the operator is not run here
    OpParams params;
    std::vector<int32_t> inputs;     // tensor indices; -1 for an optional input left out
    std::vector<int32_t> outputs;
};

struct ModelGraph {
    std::vector<TensorDesc> tensors;
    std::vector<int32_t> inputs;
    std::vector<int32_t> outputs;
    std::vector<NodeDesc> nodes;     // in execution order
    std::string description;
};

}  // namespace TfLiteHost
