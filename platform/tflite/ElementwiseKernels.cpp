// The broadcasting binary operators, the element-wise functions, SOFTMAX, L2_NORMALIZATION
// and the reductions.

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
    Tensor& out = *node.output;
    switch (node.kind) {
        case OpKind::Add:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return x + y; });
            break;
        case OpKind::Mul:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return x * y; });
            break;
        case OpKind::Sub:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return x - y; });
            break;
        case OpKind::Div:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return x / y; });
            break;
        case OpKind::SquaredDifference:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return (x - y) * (x - y); });
            break;
        case OpKind::Maximum:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return std::max(x, y); });
            break;
        case OpKind::Minimum:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return std::min(x, y); });
            break;
        case OpKind::Prelu:
            Broadcast(a, b, out, lo, hi, [](float x, float alpha) { return x >= 0 ? x : x * alpha; });
            break;
        case OpKind::Pow:
            Broadcast(a, b, out, lo, hi, [](float x, float y) { return std::pow(x, y); });
            break;
        default:
            break;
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
        case OpKind::Exp:
            for (size_t i = 0; i < n; ++i) out[i] = std::exp(in[i]);
            break;
        case OpKind::Neg:
            for (size_t i = 0; i < n; ++i) out[i] = -in[i];
            break;
        case OpKind::Sqrt:
            for (size_t i = 0; i < n; ++i) out[i] = std::sqrt(in[i]);
            break;
        case OpKind::Rsqrt:
            for (size_t i = 0; i < n; ++i) out[i] = 1.0f / std::sqrt(in[i]);
            break;
        case OpKind::Abs:
            for (size_t i = 0; i < n; ++i) out[i] = std::fabs(in[i]);
            break;
        case OpKind::HardSwish:
            for (size_t i = 0; i < n; ++i) {
                out[i] = in[i] * std::min(std::max(in[i] + 3.0f, 0.0f), 6.0f) * (1.0f / 6.0f);
            }
            break;
        case OpKind::LeakyRelu: {
            const float alpha = node.desc->params.alpha;
            for (size_t i = 0; i < n; ++i) out[i] = in[i] >= 0 ? in[i] : in[i] * alpha;
            break;
        }
        case OpKind::Floor:
            for (size_t i = 0; i < n; ++i) out[i] = std::floor(in[i]);
            break;
        case OpKind::Log:
            for (size_t i = 0; i < n; ++i) out[i] = std::log(in[i]);
            break;
        case OpKind::Square:
            for (size_t i = 0; i < n; ++i) out[i] = in[i] * in[i];
            break;
        case OpKind::Gelu:
            if (node.desc->params.approximate) {
                // The tanh form: 0.5 x (1 + tanh(sqrt(2 / pi) (x + 0.044715 x^3))).
                constexpr float kScale = 0.7978845608028654f;
                for (size_t i = 0; i < n; ++i) {
                    const float x = in[i];
                    out[i] = 0.5f * x * (1.0f + std::tanh(kScale * (x + 0.044715f * x * x * x)));
                }
            } else {
                for (size_t i = 0; i < n; ++i) {
                    out[i] = 0.5f * in[i] * (1.0f + std::erf(in[i] * 0.7071067811865476f));
                }
            }
            break;
        default:
            break;
    }
}

namespace {

// Calls `row(x, y, depth)` for every row along the last axis of the node's input and output.
template <typename Row>
void EachRow(Node& node, Row row) {
    const Tensor& in = *node.inputs[0];
    const int64_t depth = in.shape.back();
    const int64_t rows = depth > 0 ? in.Elements() / depth : 0;
    for (int64_t r = 0; r < rows; ++r) {
        row(in.Floats() + r * depth, node.output->Floats() + r * depth, depth);
    }
}

}  // namespace

void RunSoftmax(Node& node) {
    const float beta = node.desc->params.beta;
    EachRow(node, [beta](const float* x, float* y, int64_t depth) {
        const float top = *std::max_element(x, x + depth);
        float sum = 0.0f;
        for (int64_t i = 0; i < depth; ++i) {
            y[i] = std::exp((x[i] - top) * beta);
            sum += y[i];
        }
        const float inv = 1.0f / sum;
        for (int64_t i = 0; i < depth; ++i) y[i] *= inv;
    });
}

void RunLogSoftmax(Node& node) {
    EachRow(node, [](const float* x, float* y, int64_t depth) {
        const float top = *std::max_element(x, x + depth);
        float sum = 0.0f;
        for (int64_t i = 0; i < depth; ++i) sum += std::exp(x[i] - top);
        const float offset = top + std::log(sum);
        for (int64_t i = 0; i < depth; ++i) y[i] = x[i] - offset;
    });
}

void RunL2Normalization(Node& node) {
    EachRow(node, [](const float* x, float* y, int64_t depth) {
        float sum = 0.0f;
        for (int64_t i = 0; i < depth; ++i) sum += x[i] * x[i];
        // The floor keeps an all-zero row at zero instead of dividing by zero.
        const float inv = 1.0f / std::max(std::sqrt(sum), 1e-6f);
        for (int64_t i = 0; i < depth; ++i) y[i] = x[i] * inv;
    });
}

void RunReduce(Node& node) {
    const Tensor& in = *node.inputs[0];
    const Shape& shape = in.shape;
    const size_t rank = shape.size();
    std::vector<bool> reduced(rank, false);
    for (int32_t a : node.inputs[1]->ints) reduced[a < 0 ? a + static_cast<int32_t>(rank) : a] = true;
    // Each input element adds into the output element with its reduced coordinates removed.
    std::vector<int64_t> outStride(rank, 0);
    int64_t stride = 1;
    for (size_t d = rank; d-- > 0;) {
        if (reduced[d]) continue;
        outStride[d] = stride;
        stride *= shape[d];
    }
    float* out = node.output->Floats();
    const int64_t outCount = node.output->Elements();
    const bool isMax = node.kind == OpKind::ReduceMax;
    std::fill(out, out + outCount, isMax ? -INFINITY : 0.0f);
    const float* x = in.Floats();
    const int64_t total = in.Elements();
    std::vector<int32_t> index(rank, 0);
    int64_t at = 0;
    for (int64_t i = 0; i < total; ++i) {
        out[at] = isMax ? std::max(out[at], x[i]) : out[at] + x[i];
        for (size_t d = rank; d-- > 0;) {
            at += outStride[d];
            if (++index[d] < shape[d]) break;
            at -= outStride[d] * shape[d];
            index[d] = 0;
        }
    }
    if (node.kind == OpKind::Mean && outCount > 0 && total > 0) {
        const float count = static_cast<float>(total / outCount);
        for (int64_t i = 0; i < outCount; ++i) out[i] /= count;
    }
}

}  // namespace TfLiteHost
