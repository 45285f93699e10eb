// CONV_2D, DEPTHWISE_CONV_2D and FULLY_CONNECTED: weights packed once for the vector loops of
// SimdKernels, the input copied into a zero-bordered buffer when the windows reach past it.

#include <algorithm>
#include <cstring>

#include "platform/tflite/Kernels.h"

namespace TfLiteHost {
namespace {

int32_t RoundUp8(int32_t n) { return (n + 7) / 8 * 8; }

// Bias padded to `padded` values (zeros when the operator has none).
void PackBias(Node& node, int32_t count, int32_t padded) {
    node.bias.assign(static_cast<size_t>(padded), 0.0f);
    if (node.inputs.size() > 2 && node.inputs[2]) {
        std::memcpy(node.bias.data(), node.inputs[2]->Floats(), sizeof(float) * count);
    }
}

std::string CheckConstant(const Node& node) {
    if (!node.inputs[1]->isConstant) return "the weights must be a constant tensor";
    if (node.inputs.size() > 2 && node.inputs[2] && !node.inputs[2]->isConstant) {
        return "the bias must be a constant tensor";
    }
    return {};
}

// Works out the padded input the windows need; it is used whenever they reach past the input.
void SetUpPadding(Node& node, int32_t kernelH, int32_t kernelW) {
    const OpParams& p = node.desc->params;
    const Shape& in = node.inputs[0]->shape;
    const Shape& out = node.output->shape;
    node.padTop = PaddingBefore(p.padding, in[1], out[1], p.strideH, kernelH, p.dilationH);
    node.padLeft = PaddingBefore(p.padding, in[2], out[2], p.strideW, kernelW, p.dilationW);
    node.paddedH = (out[1] - 1) * p.strideH + (kernelH - 1) * p.dilationH + 1;
    node.paddedW = (out[2] - 1) * p.strideW + (kernelW - 1) * p.dilationW + 1;
    node.usePadded = node.padTop > 0 || node.padLeft > 0 || node.paddedH > in[1] ||
                     node.paddedW > in[2];
    if (node.usePadded) {
        node.scratch.assign(static_cast<size_t>(in[0]) * node.paddedH * node.paddedW * in[3],
                            0.0f);
    } else {
        node.scratch.clear();
        node.scratch.shrink_to_fit();
    }
}

// The input as the row loops read it: the padded copy (refreshed here) or the input itself.
// Returns the base pointer, and the height and width of that layout.
const float* PaddedInput(Node& node, int32_t& height, int32_t& width) {
    const Tensor& in = *node.inputs[0];
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    if (!node.usePadded) {
        height = h;
        width = w;
        return in.Floats();
    }
    height = node.paddedH;
    width = node.paddedW;
    const int32_t copyW = std::min(w, node.paddedW - node.padLeft);
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t y = 0; y < h; ++y) {
            int32_t py = y + node.padTop;
            if (py >= node.paddedH || copyW <= 0) continue;
            float* dst = node.scratch.data() +
                         ((static_cast<size_t>(b) * node.paddedH + py) * node.paddedW +
                          node.padLeft) * c;
            const float* src = in.Floats() + ((static_cast<size_t>(b) * h + y) * w) * c;
            std::memcpy(dst, src, sizeof(float) * copyW * c);
        }
    }
    return node.scratch.data();
}

// Runs `row` over every output row of a convolution-like node, split across the pool. `Args`
// is ConvRowArgs or DepthwiseRowArgs; `weights` is what the row loop reads as weights.
template <typename Args, typename Row>
void RunRows(Node& node, ThreadPool& pool, const float* weights, Args base, Row row) {
    const OpParams& p = node.desc->params;
    const Shape& w = node.inputs[1]->shape;
    const Shape& in = node.inputs[0]->shape;
    const Shape& out = node.output->shape;
    int32_t height = 0, width = 0;
    const float* src = PaddedInput(node, height, width);
    auto [lo, hi] = ActivationRange(p.activation);
    base.inWidth = width;
    base.inChannels = in[3];
    base.outWidth = out[2];
    base.outChannels = out[3];
    base.weights = weights;
    base.bias = node.bias.data();
    base.kernelH = w[1];
    base.kernelW = w[2];
    base.strideW = p.strideW;
    base.dilationH = p.dilationH;
    base.dilationW = p.dilationW;
    base.lo = lo;
    base.hi = hi;
    const int32_t rows = out[1];
    float* dst = node.output->Floats();
    pool.ParallelFor(static_cast<int64_t>(out[0]) * rows, [&](int64_t begin, int64_t end) {
        Args a = base;
        for (int64_t r = begin; r < end; ++r) {
            const int64_t b = r / rows, y = r % rows;
            a.input = src + ((b * height + y * p.strideH) * width) * in[3];
            a.output = dst + ((b * rows + y) * out[2]) * out[3];
            row(a);
        }
    });
}

}  // namespace

std::string PrepareConv(Node& node) {
    if (std::string e = CheckConstant(node); !e.empty()) return e;
    const Shape& w = node.inputs[1]->shape;
    const int32_t co = w[0], kh = w[1], kw = w[2], ci = w[3];
    if (node.packed.empty()) {
        const int32_t blocks = RoundUp8(co) / 8;
        const float* src = node.inputs[1]->Floats();
        node.packed.assign(static_cast<size_t>(blocks) * kh * kw * ci * 8, 0.0f);
        for (int32_t o = 0; o < co; ++o) {
            for (int32_t y = 0; y < kh; ++y) {
                for (int32_t x = 0; x < kw; ++x) {
                    for (int32_t c = 0; c < ci; ++c) {
                        size_t to = ((((static_cast<size_t>(o / 8) * kh + y) * kw + x) * ci + c) *
                                     8) + o % 8;
                        node.packed[to] = src[((static_cast<size_t>(o) * kh + y) * kw + x) * ci + c];
                    }
                }
            }
        }
        PackBias(node, co, RoundUp8(co));
    }
    SetUpPadding(node, kh, kw);
    return {};
}

void RunConv(Node& node, ThreadPool& pool, const SimdKernels& simd) {
    RunRows(node, pool, node.packed.data(), ConvRowArgs{}, simd.convRow);
}

std::string PrepareDepthwise(Node& node) {
    if (std::string e = CheckConstant(node); !e.empty()) return e;
    const Shape& w = node.inputs[1]->shape;
    if (node.bias.empty()) PackBias(node, w[3], RoundUp8(w[3]));
    SetUpPadding(node, w[1], w[2]);
    return {};
}

void RunDepthwise(Node& node, ThreadPool& pool, const SimdKernels& simd) {
    DepthwiseRowArgs base{};
    base.multiplier = node.output->shape[3] / node.inputs[0]->shape[3];
    RunRows(node, pool, node.inputs[1]->Floats(), base, simd.depthwiseRow);
}

std::string PrepareDense(Node& node) {
    if (std::string e = CheckConstant(node); !e.empty()) return e;
    if (node.packed.empty()) {
        const Shape& w = node.inputs[1]->shape;
        const int32_t units = w[0], depth = w[1], padded = RoundUp8(units);
        const float* src = node.inputs[1]->Floats();
        node.packed.assign(static_cast<size_t>(depth) * padded, 0.0f);
        for (int32_t u = 0; u < units; ++u) {
            for (int32_t k = 0; k < depth; ++k) {
                node.packed[static_cast<size_t>(k) * padded + u] =
                    src[static_cast<size_t>(u) * depth + k];
            }
        }
        PackBias(node, units, padded);
    }
    return {};
}

void RunDense(Node& node, ThreadPool& pool, const SimdKernels& simd) {
    const Shape& w = node.inputs[1]->shape;
    auto [lo, hi] = ActivationRange(node.desc->params.activation);
    DenseArgs base{};
    base.depth = w[1];
    base.units = w[0];
    base.weights = node.packed.data();
    base.bias = node.bias.data();
    base.lo = lo;
    base.hi = hi;
    const int64_t rows = node.inputs[0]->Elements() / w[1];
    const float* src = node.inputs[0]->Floats();
    float* dst = node.output->Floats();
    pool.ParallelFor(rows, [&](int64_t begin, int64_t end) {
        DenseArgs a = base;
        a.input = src + begin * a.depth;
        a.output = dst + begin * a.units;
        a.rows = static_cast<int32_t>(end - begin);
        simd.dense(a);
    });
}

}  // namespace TfLiteHost
