// ADD and MUL with broadcasting, the activations and SOFTMAX.

#include <algorithm>
#include <cmath>

#include "platform/tflite/Kernels.h"

namespace TfLiteHost {
namespace {

// Strides of `shape` seen through the output's rank: 0 along a broadcast dimension.
std::vector<int64_t> BroadcastStrides(const Shape& shape, const Shape& out) {
    std::vector<int64_t> strides(out.size(), 0);
    int64_t stride = 1;
    for (size_t i = 0; i < shape.size(); ++i) {
        size_t d = shape.size() - 1 - i;
        size_t o = out.size() - 1 - i;
        strides[o] = shape[d] == 1 ? 0 : stride;
        stride *= shape[d];
    }
    return strides;
}

template <typename Op>
void Broadcast(const Tensor& a, const Tensor& b, Tensor& out, float lo, float hi, Op op) {
    const float* pa = a.Floats();
    const float* pb = b.Floats();
    float* po = out.Floats();
    const int64_t total = out.Elements();
    auto clamp = [lo, hi](float v) { return std::min(std::max(v, lo), hi); };
    if (a.shape == b.shape) {
        for (int64_t i = 0; i < total; ++i) po[i] = clamp(op(pa[i], pb[i]));
        return;
    }
    if (b.Elements() == 1) {
        const float v = pb[0];
        for (int64_t i = 0; i < total; ++i) po[i] = clamp(op(pa[i], v));
        return;
    }
    if (a.Elements() == 1) {
        const float v = pa[0];
        for (int64_t i = 0; i < total; ++i) po[i] = clamp(op(v, pb[i]));
        return;
    }
    const Shape& shape = out.shape;
    const size_t rank = shape.size();
    const std::vector<int64_t> sa = BroadcastStrides(a.shape, shape);
    const std::vector<int64_t> sb = BroadcastStrides(b.shape, shape);
    const int64_t inner = shape[rank - 1];
    const int64_t ia = sa[rank - 1], ib = sb[rank - 1];
    std::vector<int32_t> index(rank, 0);
    int64_t offA = 0, offB = 0;
    for (int64_t start = 0; start < total; start += inner) {
        for (int64_t i = 0; i < inner; ++i) {
            po[start + i] = clamp(op(pa[offA + i * ia], pb[offB + i * ib]));
        }
        // Advance the index over every dimension but the last, like an odometer.
        for (size_t d = rank - 1; d-- > 0;) {
            offA += sa[d];
            offB += sb[d];
            if (++index[d] < shape[d]) break;
            offA -= sa[d] * shape[d];
            offB -= sb[d] * shape[d];
            index[d] = 0;
        }
    }
}

}  // namespace

std::pair<float, float> ActivationRange(Activation activation) {
    switch (activation) {
        case Activation::Relu: return {0.0f, INFINITY};
        case Activation::ReluN1To1: return {-1.0f, 1.0f};
        case Activation::Relu6: return {0.0f, 6.0f};
        default: return {-INFINITY, INFINITY};
    }
}

void RunBinary(Node& node) {
    auto [lo, hi] = ActivationRange(node.desc->params.activation);
    const Tensor& a = *node.inputs[0];
    const Tensor& b = *node.inputs[1];
    if (node.kind == OpKind::Add) {
        Broadcast(a, b, *node.output, lo, hi, [](float x, float y) { return x + y; });
    } else {
        Broadcast(a, b, *node.output, lo, hi, [](float x, float y) { return x * y; });
    }
}

void RunActivation(Node& node, const SimdKernels& simd) {
    const float* in = node.inputs[0]->Floats();
    float* out = node.output->Floats();
    const size_t n = static_cast<size_t>(node.output->Elements());
    switch (node.kind) {
        case OpKind::Relu:
            for (size_t i = 0; i < n; ++i) out[i] = std::max(in[i], 0.0f);
            break;
        case OpKind::Relu6:
            for (size_t i = 0; i < n; ++i) out[i] = std::min(std::max(in[i], 0.0f), 6.0f);
            break;
        case OpKind::Logistic:
            simd.logistic(in, out, n);
            break;
        case OpKind::Tanh:
            simd.tanh(in, out, n);
            break;
        default:
            break;
    }
}

void RunSoftmax(Node& node) {
    const float beta = node.desc->params.beta;
    const Tensor& in = *node.inputs[0];
    const int64_t depth = in.shape.back();
    const int64_t rows = depth > 0 ? in.Elements() / depth : 0;
    for (int64_t r = 0; r < rows; ++r) {
        const float* x = in.Floats() + r * depth;
        float* y = node.output->Floats() + r * depth;
        const float top = *std::max_element(x, x + depth);
        float sum = 0.0f;
        for (int64_t i = 0; i < depth; ++i) {
            y[i] = std::exp((x[i] - top) * beta);
            sum += y[i];
        }
        const float inv = 1.0f / sum;
        for (int64_t i = 0; i < depth; ++i) y[i] *= inv;
    }
}

}  // namespace TfLiteHost
