#include "platform/tflite/OpTypes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace TfLiteHost {
namespace {

// Names of the format's builtin codes up to SQUEEZE, indexed by code.
constexpr std::array<std::string_view, 44> kBuiltinNames = {
    "ADD", "AVERAGE_POOL_2D", "CONCATENATION", "CONV_2D", "DEPTHWISE_CONV_2D",
    "DEPTH_TO_SPACE", "DEQUANTIZE", "EMBEDDING_LOOKUP", "FLOOR", "FULLY_CONNECTED",
    "HASHTABLE_LOOKUP", "L2_NORMALIZATION", "L2_POOL_2D", "LOCAL_RESPONSE_NORMALIZATION",
    "LOGISTIC", "LSH_PROJECTION", "LSTM", "MAX_POOL_2D", "MUL", "RELU", "RELU_N1_TO_1", "RELU6",
    "RESHAPE", "RESIZE_BILINEAR", "RNN", "SOFTMAX", "SPACE_TO_DEPTH", "SVDF", "TANH",
    "CONCAT_EMBEDDINGS", "SKIP_GRAM", "CALL", "CUSTOM", "EMBEDDING_LOOKUP_SPARSE", "PAD",
    "UNIDIRECTIONAL_SEQUENCE_RNN", "GATHER", "BATCH_TO_SPACE_ND", "SPACE_TO_BATCH_ND",
    "TRANSPOSE", "MEAN", "SUB", "DIV", "SQUEEZE"};

constexpr std::array<OpKind, 16> kKinds = {
    OpKind::Add,      OpKind::AveragePool2D, OpKind::Concatenation,  OpKind::Conv2D,
    OpKind::DepthwiseConv2D, OpKind::FullyConnected, OpKind::Logistic, OpKind::MaxPool2D,
    OpKind::Mul,      OpKind::Relu,          OpKind::Relu6,          OpKind::Reshape,
    OpKind::ResizeBilinear, OpKind::Softmax, OpKind::Tanh,           OpKind::Pad};

ShapeResult Fail(std::string text) { return ShapeResult{{}, std::move(text)}; }

std::string RankError(std::string_view what, const Shape& shape, size_t rank) {
    return std::string(what) + " must have " + std::to_string(rank) + " dimensions, has " +
           ShapeText(shape);
}

ShapeResult WindowShape(const OpParams& p, const Shape& in, int32_t filterH, int32_t filterW,
                        int32_t dilationH, int32_t dilationW, int32_t channels) {
    if (p.padding != Padding::Same && p.padding != Padding::Valid) {
        return Fail("unknown padding " + std::to_string(static_cast<int>(p.padding)));
    }
    if (p.strideH < 1 || p.strideW < 1) return Fail("strides must be 1 or more");
    if (dilationH < 1 || dilationW < 1) return Fail("dilations must be 1 or more");
    if (filterH < 1 || filterW < 1) return Fail("the window must be 1x1 or larger");
    constexpr int32_t kLimit = 1 << 16;  // keeps the window arithmetic far from overflow
    if (p.strideH > kLimit || p.strideW > kLimit || dilationH > kLimit || dilationW > kLimit ||
        filterH > kLimit || filterW > kLimit) {
        return Fail("strides, dilations and windows must not exceed " + std::to_string(kLimit));
    }
    int32_t oh = ConvOutputSize(p.padding, in[1], p.strideH, filterH, dilationH);
    int32_t ow = ConvOutputSize(p.padding, in[2], p.strideW, filterW, dilationW);
    if (oh <= 0 || ow <= 0) {
        return Fail("the window " + std::to_string(filterH) + "x" + std::to_string(filterW) +
                    " does not fit the input " + ShapeText(in));
    }
    return ShapeResult{{in[0], oh, ow, channels}, {}};
}

std::string CheckActivation(Activation a) {
    if (a == Activation::Tanh || a == Activation::SignBit) {
        return "fused activation " + std::to_string(static_cast<int>(a)) + " is not supported";
    }
    if (static_cast<int>(a) < 0 || static_cast<int>(a) > 5) return "unknown fused activation";
    return {};
}

ShapeResult ConvShape(OpKind kind, const OpParams& p, const std::vector<ShapeInput>& in) {
    if (in.size() < 2) return Fail("needs an input and weights");
    const Shape& x = in[0].shape;
    const Shape& w = in[1].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    if (w.size() != 4) return Fail(RankError("the weights", w, 4));
    int32_t channels = w[0];
    if (kind == OpKind::Conv2D) {
        if (w[3] != x[3]) {
            return Fail("the weights " + ShapeText(w) + " do not fit the input " + ShapeText(x) +
                        " (input channels differ)");
        }
    } else {
        channels = w[3];
        if (w[0] != 1) return Fail("depthwise weights " + ShapeText(w) + " must start with 1");
        if (x[3] <= 0 || channels % x[3] != 0) {
            return Fail("depthwise output channels " + std::to_string(channels) +
                        " are not a multiple of the input channels " + std::to_string(x[3]));
        }
        if (p.depthMultiplier != 0 && p.depthMultiplier * x[3] != channels) {
            return Fail("depth multiplier " + std::to_string(p.depthMultiplier) +
                        " does not fit the weights " + ShapeText(w));
        }
    }
    if (in.size() > 2 && in[2].present &&
        (in[2].shape.size() != 1 || in[2].shape[0] != channels)) {
        return Fail("the bias " + ShapeText(in[2].shape) + " must hold one value per output "
                    "channel (" + std::to_string(channels) + ")");
    }
    return WindowShape(p, x, w[1], w[2], p.dilationH, p.dilationW, channels);
}

ShapeResult FullyConnectedShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    if (in.size() < 2) return Fail("needs an input and weights");
    const Shape& x = in[0].shape;
    const Shape& w = in[1].shape;
    if (w.size() != 2) return Fail(RankError("the weights", w, 2));
    int32_t units = w[0];
    int32_t depth = w[1];
    int64_t total = ElementCount(x);
    if (depth <= 0 || total < 0 || total % depth != 0) {
        return Fail("the input " + ShapeText(x) + " does not split into rows of " +
                    std::to_string(depth));
    }
    if (in.size() > 2 && in[2].present &&
        (in[2].shape.size() != 1 || in[2].shape[0] != units)) {
        return Fail("the bias " + ShapeText(in[2].shape) + " must hold one value per unit (" +
                    std::to_string(units) + ")");
    }
    if (p.keepNumDims) {
        if (x.empty() || x.back() != depth) {
            return Fail("with kept dimensions the input's last dimension must be " +
                        std::to_string(depth));
        }
        Shape out = x;
        out.back() = units;
        return ShapeResult{out, {}};
    }
    return ShapeResult{{static_cast<int32_t>(total / depth), units}, {}};
}

ShapeResult BroadcastShape(const Shape& a, const Shape& b) {
    size_t rank = std::max(a.size(), b.size());
    Shape out(rank, 1);
    for (size_t i = 0; i < rank; ++i) {
        int32_t da = i < rank - a.size() ? 1 : a[i - (rank - a.size())];
        int32_t db = i < rank - b.size() ? 1 : b[i - (rank - b.size())];
        if (da != db && da != 1 && db != 1) {
            return Fail("the shapes " + ShapeText(a) + " and " + ShapeText(b) +
                        " do not broadcast");
        }
        out[i] = da == 1 ? db : da;
    }
    return ShapeResult{out, {}};
}

ShapeResult ReshapeShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    Shape wanted;
    if (in.size() > 1 && in[1].present && in[1].shape.size() == 1) {
        if (!in[1].isInt32Constant) return Fail("the new shape must be a constant int32 tensor");
        wanted.assign(in[1].ints.begin(), in[1].ints.end());
    } else if (p.newShape) {
        wanted = *p.newShape;
    } else {
        return Fail("no new shape given");
    }
    int64_t total = ElementCount(in[0].shape);
    int64_t known = 1;
    int unknown = -1;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] == -1) {
            if (unknown >= 0) return Fail("the new shape has more than one -1");
            unknown = static_cast<int>(i);
        } else if (wanted[i] < 0) {
            return Fail("the new shape " + ShapeText(wanted) + " has a negative dimension");
        } else {
            known *= wanted[i];
        }
    }
    if (unknown >= 0) {
        if (known == 0 || total % known != 0) {
            return Fail("cannot reshape " + ShapeText(in[0].shape) + " to " + ShapeText(wanted));
        }
        wanted[unknown] = static_cast<int32_t>(total / known);
        known = total;
    }
    if (known != total) {
        return Fail("cannot reshape " + ShapeText(in[0].shape) + " to " + ShapeText(wanted));
    }
    return ShapeResult{wanted, {}};
}

ShapeResult ConcatShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    if (in.empty()) return Fail("needs at least one input");
    Shape out = in[0].shape;
    int rank = static_cast<int>(out.size());
    int axis = p.axis < 0 ? p.axis + rank : p.axis;
    if (axis < 0 || axis >= rank) {
        return Fail("axis " + std::to_string(p.axis) + " is outside the input's " +
                    std::to_string(rank) + " dimensions");
    }
    for (size_t i = 1; i < in.size(); ++i) {
        const Shape& s = in[i].shape;
        bool fits = static_cast<int>(s.size()) == rank;
        for (int d = 0; fits && d < rank; ++d) fits = d == axis || s[d] == out[d];
        if (!fits) {
            return Fail("input " + std::to_string(i) + " " + ShapeText(s) +
                        " does not fit input 0 " + ShapeText(in[0].shape));
        }
        out[axis] += s[axis];
    }
    return ShapeResult{out, {}};
}

ShapeResult PoolShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    return WindowShape(p, x, p.filterH, p.filterW, 1, 1, x[3]);
}

ShapeResult ResizeShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    if (in.size() < 2 || !in[1].isInt32Constant || in[1].ints.size() != 2) {
        return Fail("the size must be a constant int32 tensor of two values");
    }
    if (in[1].ints[0] <= 0 || in[1].ints[1] <= 0) {
        return Fail("the size " + ShapeText(in[1].ints) + " must be positive");
    }
    if (p.alignCorners && p.halfPixelCenters) {
        return Fail("align_corners and half_pixel_centers cannot both be set");
    }
    return ShapeResult{{x[0], in[1].ints[0], in[1].ints[1], x[3]}, {}};
}

ShapeResult PadShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (in.size() < 2 || !in[1].isInt32Constant) {
        return Fail("the paddings must be a constant int32 tensor");
    }
    if (in[1].shape != Shape{static_cast<int32_t>(x.size()), 2}) {
        return Fail("the paddings " + ShapeText(in[1].shape) + " must be [" +
                    std::to_string(x.size()) + ",2]");
    }
    Shape out = x;
    for (size_t d = 0; d < x.size(); ++d) {
        int32_t before = in[1].ints[2 * d];
        int32_t after = in[1].ints[2 * d + 1];
        if (before < 0 || after < 0) return Fail("paddings must not be negative");
        out[d] += before + after;
    }
    return ShapeResult{out, {}};
}

size_t MinInputs(OpKind kind) {
    switch (kind) {
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
        case OpKind::FullyConnected:
        case OpKind::ResizeBilinear:
        case OpKind::Pad:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

std::optional<OpKind> OpKindFromCode(int32_t builtinCode) {
    for (OpKind k : kKinds) {
        if (static_cast<int32_t>(k) == builtinCode) return k;
    }
    return std::nullopt;
}

std::string BuiltinCodeName(int32_t builtinCode) {
    if (builtinCode >= 0 && builtinCode < static_cast<int32_t>(kBuiltinNames.size())) {
        return std::string(kBuiltinNames[builtinCode]);
    }
    return "code " + std::to_string(builtinCode);
}

bool IsInt32ParamInput(OpKind kind, size_t index) {
    return index == 1 &&
           (kind == OpKind::Reshape || kind == OpKind::ResizeBilinear || kind == OpKind::Pad);
}

std::string_view OpKindName(OpKind kind) { return kBuiltinNames[static_cast<size_t>(kind)]; }

std::optional<OpKind> OpKindFromName(std::string_view name) {
    for (OpKind k : kKinds) {
        if (OpKindName(k) == name) return k;
    }
    return std::nullopt;
}

int64_t ElementCount(const Shape& shape) {
    int64_t n = 1;
    for (int32_t d : shape) {
        if (d < 0) return -1;
        n *= d;
        if (n > kMaxTensorElements) return -1;
    }
    return n;
}

std::string ShapeText(const Shape& shape) {
    std::string s = "[";
    for (size_t i = 0; i < shape.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(shape[i]);
    }
    return s + "]";
}

int32_t ConvOutputSize(Padding padding, int32_t inSize, int32_t stride, int32_t filter,
                       int32_t dilation) {
    int32_t effective = (filter - 1) * dilation + 1;
    if (padding == Padding::Same) return (inSize + stride - 1) / stride;
    return (inSize - effective + stride) / stride;
}

int32_t PaddingBefore(Padding padding, int32_t inSize, int32_t outSize, int32_t stride,
                      int32_t filter, int32_t dilation) {
    if (padding != Padding::Same) return 0;
    int32_t effective = (filter - 1) * dilation + 1;
    int32_t total = (outSize - 1) * stride + effective - inSize;
    return total > 0 ? total / 2 : 0;
}

// The output shape before the size limit is checked.
ShapeResult InferShape(OpKind kind, const OpParams& params, const std::vector<ShapeInput>& inputs);

ShapeResult InferOutputShape(OpKind kind, const OpParams& params,
                             const std::vector<ShapeInput>& inputs) {
    ShapeResult r = InferShape(kind, params, inputs);
    if (r.error.empty() && ElementCount(r.shape) < 0) {
        return Fail("the output " + ShapeText(r.shape) + " has more than " +
                    std::to_string(kMaxTensorElements) + " elements");
    }
    return r;
}

ShapeResult InferShape(OpKind kind, const OpParams& params,
                       const std::vector<ShapeInput>& inputs) {
    if (inputs.size() < MinInputs(kind) || !inputs[0].present) {
        return Fail("needs " + std::to_string(MinInputs(kind)) + " inputs, has " +
                    std::to_string(inputs.size()));
    }
    for (const ShapeInput& in : inputs) {
        if (in.present && ElementCount(in.shape) < 0) {
            return Fail("an input has an invalid or too large shape " + ShapeText(in.shape));
        }
    }
    switch (kind) {
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
        case OpKind::FullyConnected:
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Concatenation:
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D:
            if (std::string e = CheckActivation(params.activation); !e.empty()) return Fail(e);
            break;
        default:
            break;
    }
    switch (kind) {
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
            return ConvShape(kind, params, inputs);
        case OpKind::FullyConnected:
            return FullyConnectedShape(params, inputs);
        case OpKind::Add:
        case OpKind::Mul:
            return BroadcastShape(inputs[0].shape, inputs[1].shape);
        case OpKind::Logistic:
        case OpKind::Relu:
        case OpKind::Relu6:
        case OpKind::Tanh:
            return ShapeResult{inputs[0].shape, {}};
        case OpKind::Softmax:
            if (inputs[0].shape.empty()) return Fail("the input must have a dimension");
            return ShapeResult{inputs[0].shape, {}};
        case OpKind::Reshape:
            return ReshapeShape(params, inputs);
        case OpKind::Concatenation:
            return ConcatShape(params, inputs);
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D:
            return PoolShape(params, inputs);
        case OpKind::ResizeBilinear:
            return ResizeShape(params, inputs);
        case OpKind::Pad:
            return PadShape(inputs);
    }
    return Fail("unknown operator");
}

}  // namespace TfLiteHost
