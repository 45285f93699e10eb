#pragma once

#include <cstdint>
#include <vector>

#include "platform/tflite/ModelGraph.h"
#include "platform/tflite/Tensor.h"

namespace TfLiteHost {

// One operator of an interpreter with the tensors it reads and writes and what its kernel keeps
// between runs (weights packed for the vector loops, a padded copy of the input).
struct Node {
    const NodeDesc* desc = nullptr;
    size_t index = 0;             // position in the model's operator list
    OpKind kind = OpKind::Add;
    std::vector<Tensor*> inputs;  // null for an optional input left out
    Tensor* output = nullptr;     // outputs[0]
    std::vector<Tensor*> outputs; // several only for SPLIT

    std::vector<float> packed;    // weights in the kernel's order, built once
    std::vector<float> bias;      // bias padded to a whole vector, built once
    std::vector<float> scratch;   // padded input, sized by each prepare
    bool usePadded = false;
    int32_t padTop = 0;
    int32_t padLeft = 0;
    int32_t paddedH = 0;
    int32_t paddedW = 0;
};

}  // namespace TfLiteHost
