// Operators that move elements without arithmetic: DEPTH_TO_SPACE, SPACE_TO_DEPTH, GATHER,
// TRANSPOSE, STRIDED_SLICE, SLICE, SPLIT, TILE, PACK and UNPACK. Their shapes and constant parameters were checked by shape
// inference, so every index here is inside its tensor.

#include <cstring>

#include "platform/tflite/Kernels.h"

namespace TfLiteHost {
namespace {

// Copies the elements picked by `axes` (first index, step, count per input axis) in row-major
// order of the picked coordinates.
void Pick(const Tensor& in, const std::vector<SliceAxis>& axes, float* dst) {
    const size_t rank = axes.size();
    // A scalar has no axis to walk, and rank - 1 below would wrap around for an unsigned rank of
    // 0.
    if (rank == 0) {
        dst[0] = in.Floats()[0];
        return;
    }
    std::vector<int64_t> stride(rank, 1);
    for (size_t d = rank - 1; d-- > 0;) stride[d] = stride[d + 1] * in.shape[d + 1];
    int64_t total = 1;
    for (const SliceAxis& a : axes) total *= a.count;
    if (total == 0) return;
    std::vector<int64_t> index(rank, 0);
    int64_t at = 0;
    // The walk starts at the picked corner. For shape [2,3] with begin 0 and 2, steps 1 and -1 and
    // two elements on each axis, the input strides are 3 and 1, so it starts at 2 and reads 2, 1,
    // 5, 4.
    for (size_t d = 0; d < rank; ++d) at += axes[d].begin * stride[d];
    const float* src = in.Floats();
    for (int64_t i = 0; i < total; ++i) {
        *dst++ = src[at];
        // Counts like an odometer with the last axis fastest. An axis that reaches its count takes
        // back all its steps and carries into the axis before it, so the offset is kept up to date
        // without being recomputed. A negative step works the same way.
        for (size_t d = rank; d-- > 0;) {
            at += axes[d].stride * stride[d];
            if (++index[d] < axes[d].count) break;
            at -= axes[d].stride * stride[d] * axes[d].count;
            index[d] = 0;
        }
    }
}

}  // namespace

// Walks the output in memory order, so dst just moves forward while src jumps. Output pixel (y, x)
// comes from input pixel (y / block, x / block), and its place inside the block picks the channel
// group. With block 2 and 12 input channels oc is 3, and y = 1, x = 0 reads channels 6 to 8.
void RunDepthToSpace(Node& node) {
    const Tensor& in = *node.inputs[0];
    const int32_t block = node.desc->params.blockSize;
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    const int32_t oc = c / (block * block);
    float* dst = node.output->Floats();
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t y = 0; y < h * block; ++y) {
            for (int32_t x = 0; x < w * block; ++x) {
                const int32_t offset = ((y % block) * block + (x % block)) * oc;
                const float* src =
                    in.Floats() +
                    ((static_cast<size_t>(b) * h + y / block) * w + x / block) * c + offset;
                std::memcpy(dst, src, sizeof(float) * oc);
                dst += oc;
            }
        }
    }
}

// Treats the input as outer x size x inner and copies runs of inner floats, one for each index.
// For shape [2,3,4] and axis 1, index 2 in the second outer step reads from (1 * 3 + 2) * 4 = 20.
// A repeated index copies its run again.
void RunGather(Node& node) {
    const Tensor& in = *node.inputs[0];
    const std::vector<int32_t>& indices = node.inputs[1]->ints;
    const int rank = static_cast<int>(in.shape.size());
    const int axis = node.desc->params.axis < 0 ? node.desc->params.axis + rank
                                                : node.desc->params.axis;
    int64_t outer = 1, inner = 1;
    for (int d = 0; d < axis; ++d) outer *= in.shape[d];
    for (int d = axis + 1; d < rank; ++d) inner *= in.shape[d];
    const int64_t size = in.shape[axis];
    float* dst = node.output->Floats();
    for (int64_t o = 0; o < outer; ++o) {
        for (int32_t i : indices) {
            std::memcpy(dst, in.Floats() + (o * size + i) * inner, sizeof(float) * inner);
            dst += inner;
        }
    }
}

// Walks the output in order while each output axis steps by the input stride of the axis it came
// from. Shape [2,3] with perm [1,0] gives counts 3 and 2 with steps 1 and 3, so the input is read
// at 0, 3, 1, 4, 2, 5.
void RunTranspose(Node& node) {
    const Tensor& in = *node.inputs[0];
    const std::vector<int32_t>& perm = node.inputs[1]->ints;
    const size_t rank = perm.size();
    std::vector<int64_t> stride(rank, 1);
    for (size_t d = rank; d-- > 1;) stride[d - 1] = stride[d] * in.shape[d];
    std::vector<SliceAxis> axes(rank);
    for (size_t d = 0; d < rank; ++d) {
        const size_t from = static_cast<size_t>(perm[d] < 0 ? perm[d] + static_cast<int32_t>(rank)
                                                            : perm[d]);
        axes[d] = {0, 1, in.shape[from], true};
        // Walking output axis d steps the input along axis `from`.
        axes[d].stride = stride[from];
    }
    // Pick with unit strides over a flat view: begin 0, the step is the input stride.
    const int64_t total = node.output->Elements();
    if (total == 0) return;
    std::vector<int64_t> index(rank, 0);
    int64_t at = 0;
    const float* src = in.Floats();
    float* dst = node.output->Floats();
    // The same odometer as in Pick, except that the step is already a distance in input elements
    // and is not multiplied by a stride again. With rank 0 the inner loop does nothing and the one
    // element is copied.
    for (int64_t i = 0; i < total; ++i) {
        dst[i] = src[at];
        for (size_t d = rank; d-- > 0;) {
            at += axes[d].stride;
            if (++index[d] < axes[d].count) break;
            at -= axes[d].stride * axes[d].count;
            index[d] = 0;
        }
    }
}

void RunStridedSlice(Node& node) {
    std::string error;
    // The masks are applied again here to get the axes. Pick does not look at `keep`: an axis
    // dropped from the output shape still takes part in the walk, since its begin fixes the
    // offset.
    const std::vector<SliceAxis> axes =
        StridedSliceAxes(node.desc->params, node.inputs[0]->shape, node.inputs[1]->ints,
                         node.inputs[2]->ints, node.inputs[3]->ints, error);
    Pick(*node.inputs[0], axes, node.output->Floats());
}

void RunSlice(Node& node) {
    const Tensor& in = *node.inputs[0];
    std::vector<SliceAxis> axes(in.shape.size());
    for (size_t d = 0; d < axes.size(); ++d) {
        // The count comes from the output shape, so the size input is not read here.
        axes[d] = {node.inputs[1]->ints[d], 1, node.output->shape[d], true};
    }
    Pick(in, axes, node.output->Floats());
}

// The axis is input 0 and the data input 1. The input is read straight through, handing each
// output its part in turn. Shape [2,6] split in three on axis 1 has parts of 2, so in the second
// outer step the third output gets elements 10 and 11 at its offset 2.
void RunSplit(Node& node) {
    const Tensor& in = *node.inputs[1];
    const int rank = static_cast<int>(in.shape.size());
    const int32_t a = node.inputs[0]->ints[0];
    const int axis = a < 0 ? a + rank : a;
    int64_t outer = 1, inner = 1;
    for (int d = 0; d < axis; ++d) outer *= in.shape[d];
    for (int d = axis + 1; d < rank; ++d) inner *= in.shape[d];
    // One length serves for every output, because the outputs all have the same shape.
    const int64_t part = node.output->shape[axis] * inner;
    const float* src = in.Floats();
    for (int64_t o = 0; o < outer; ++o) {
        for (size_t k = 0; k < node.outputs.size(); ++k) {
            // memcpy needs valid pointers even for a size of 0, which an empty tensor may not
            // have.
            if (part > 0) {
                std::memcpy(node.outputs[k]->Floats() + o * part, src, sizeof(float) * part);
            }
            src += part;
        }
    }
}

// The reverse of RunDepthToSpace for the same block size: here the input is read in order and dst
// jumps. With block 2 and 3 channels, input pixel y = 1, x = 0 lands in channels 6 to 8 of output
// pixel (0, 0).
void RunSpaceToDepth(Node& node) {
    const Tensor& in = *node.inputs[0];
    const int32_t block = node.desc->params.blockSize;
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    const float* src = in.Floats();
    float* out = node.output->Floats();
    const int32_t oh = h / block, ow = w / block, oc = c * block * block;
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const int32_t offset = ((y % block) * block + (x % block)) * c;
                float* dst = out + ((static_cast<size_t>(b) * oh + y / block) * ow + x / block) * oc +
                             offset;
                std::memcpy(dst, src, sizeof(float) * c);
                src += c;
            }
        }
    }
}

// Finds the source of each output element by taking its coordinate modulo the input size on every
// axis. An input of [2] tiled to [6] is read at 0, 1, 0, 1, 0, 1. An axis of size 0 leaves no
// output elements, so the modulo by 0 is not reached.
void RunTile(Node& node) {
    const Tensor& in = *node.inputs[0];
    const Shape& out = node.output->shape;
    const size_t rank = out.size();
    const int64_t total = node.output->Elements();
    if (rank == 0) {
        node.output->Floats()[0] = in.Floats()[0];
        return;
    }
    std::vector<int64_t> stride(rank, 1);
    for (size_t d = rank - 1; d-- > 0;) stride[d] = stride[d + 1] * in.shape[d + 1];
    std::vector<int32_t> index(rank, 0);
    float* dst = node.output->Floats();
    for (int64_t i = 0; i < total; ++i) {
        int64_t at = 0;
        for (size_t d = 0; d < rank; ++d) at += (index[d] % in.shape[d]) * stride[d];
        dst[i] = in.Floats()[at];
        for (size_t d = rank; d-- > 0;) {
            if (++index[d] < out[d]) break;
            index[d] = 0;
        }
    }
}

namespace {

// Outer and inner extents around `axis` of a stacked shape.
std::pair<int64_t, int64_t> AroundAxis(const Shape& shape, int axis) {
    // The size of the axis itself is left out: [2,3,4] around axis 1 gives 2 and 4. The axis must
    // already be non-negative.
    int64_t outer = 1, inner = 1;
    for (int d = 0; d < axis; ++d) outer *= shape[d];
    for (size_t d = static_cast<size_t>(axis) + 1; d < shape.size(); ++d) inner *= shape[d];
    return {outer, inner};
}

}  // namespace

// A negative axis counts from the end of the output shape, which has one axis more than the
// inputs. Three inputs of [2,4] packed on axis -1 give [2,4,3], so outer is 8, inner is 1 and the
// inputs are interleaved element by element.
void RunPack(Node& node) {
    const Shape& out = node.output->shape;
    const int rank = static_cast<int>(out.size());
    const int axis = node.desc->params.axis < 0 ? node.desc->params.axis + rank
                                                : node.desc->params.axis;
    auto [outer, inner] = AroundAxis(out, axis);
    float* dst = node.output->Floats();
    for (int64_t o = 0; o < outer; ++o) {
        for (const Tensor* in : node.inputs) {
            std::memcpy(dst, in->Floats() + o * inner, sizeof(float) * inner);
            dst += inner;
        }
    }
}

// Mirrors RunPack, with the axis taken in the input's shape. src runs through the input without a
// gap, so there must be one output for each element along the axis.
void RunUnpack(Node& node) {
    const Tensor& in = *node.inputs[0];
    const int rank = static_cast<int>(in.shape.size());
    const int axis = node.desc->params.axis < 0 ? node.desc->params.axis + rank
                                                : node.desc->params.axis;
    auto [outer, inner] = AroundAxis(in.shape, axis);
    const float* src = in.Floats();
    for (int64_t o = 0; o < outer; ++o) {
        for (Tensor* out : node.outputs) {
            std::memcpy(out->Floats() + o * inner, src, sizeof(float) * inner);
            src += inner;
        }
    }
}

}  // namespace TfLiteHost
