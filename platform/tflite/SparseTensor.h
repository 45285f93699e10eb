#pragma once

// Sparse constant tensors of the model format: the dense tensor's axes, optionally cut into
// blocks, are walked in a given order; each walked axis is dense or compressed (CSR), and the
// stored values follow the walk. Shared by the reader (which expands them once, at load) and
// the model builder (which writes them).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tflite/OpTypes.h"

namespace TfLiteHost {

struct SparseAxis {
    bool compressed = false;
    int32_t denseSize = 0;             // dense axes: the number of coordinates
    std::vector<int32_t> segments;     // compressed axes: CSR row starts, one per parent + 1
    std::vector<int32_t> indices;      // compressed axes: the coordinates kept
};

struct Sparsity {
    std::vector<int32_t> traversalOrder;  // n axes of the tensor, then k block axes
    std::vector<int32_t> blockMap;        // for each block axis, the tensor axis it splits
    std::vector<SparseAxis> axes;         // in traversal order
};

class SparseTensor {
public:
    // Expands `values` (the stored elements, `elementSize` bytes each) into the dense tensor of
    // `shape`. Every index and count is checked: a description that does not fit the shape or
    // the values gives false with `error` set, never a read or write outside.
    static bool Densify(const Sparsity& sparsity, const Shape& shape, const uint8_t* values,
                        size_t valueBytes, size_t elementSize, std::vector<uint8_t>& dense,
                        std::string& error);

    // The sparse form of a dense tensor: `blockMap` and `blockSizes` choose the blocks, axes
    // listed in `compressed` (positions in the traversal order) are stored as CSR. The traversal
    // order is the tensor's axes in order, then the block axes. Returns the kept values.
    static std::vector<float> Encode(const Shape& shape, const std::vector<float>& dense,
                                     const std::vector<int32_t>& blockMap,
                                     const std::vector<int32_t>& blockSizes,
                                     const std::vector<bool>& compressed, Sparsity& sparsity);
};

}  // namespace TfLiteHost
