/*
 * Works out what shape an operator's outputs have from its kind, parameters and inputs, or gives
 * an error text when they do not fit together. InferOutputShape is the way in: it calls
 * InferShape, which checks the inputs and hands over to the rule for the kind, and then holds the
 * result against limits on elements and work. The shape functions rely on those input checks, so
 * they must run after them. Beside this stand the lookups between builtin codes, names and kinds,
 * and the window and slice arithmetic that the shape rules use.
 */
#include "platform/tflite/OpTypes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace TfLiteHost {
namespace {

// Names of the format's builtin codes, indexed by code.
constexpr std::array<std::string_view, 206> kBuiltinNames = {
    "ADD", "AVERAGE_POOL_2D", "CONCATENATION", "CONV_2D", "DEPTHWISE_CONV_2D", "DEPTH_TO_SPACE",
    "DEQUANTIZE", "EMBEDDING_LOOKUP", "FLOOR", "FULLY_CONNECTED", "HASHTABLE_LOOKUP",
    "L2_NORMALIZATION", "L2_POOL_2D", "LOCAL_RESPONSE_NORMALIZATION", "LOGISTIC", "LSH_PROJECTION",
    "LSTM", "MAX_POOL_2D", "MUL", "RELU", "RELU_N1_TO_1", "RELU6", "RESHAPE", "RESIZE_BILINEAR",
    "RNN", "SOFTMAX", "SPACE_TO_DEPTH", "SVDF", "TANH", "CONCAT_EMBEDDINGS", "SKIP_GRAM", "CALL",
    "CUSTOM", "EMBEDDING_LOOKUP_SPARSE", "PAD", "UNIDIRECTIONAL_SEQUENCE_RNN", "GATHER",
    "BATCH_TO_SPACE_ND", "SPACE_TO_BATCH_ND", "TRANSPOSE", "MEAN", "SUB", "DIV", "SQUEEZE",
    "UNIDIRECTIONAL_SEQUENCE_LSTM", "STRIDED_SLICE", "BIDIRECTIONAL_SEQUENCE_RNN", "EXP",
    "TOPK_V2", "SPLIT", "LOG_SOFTMAX", "DELEGATE", "BIDIRECTIONAL_SEQUENCE_LSTM", "CAST", "PRELU",
    "MAXIMUM", "ARG_MAX", "MINIMUM", "LESS", "NEG", "PADV2", "GREATER", "GREATER_EQUAL",
    "LESS_EQUAL", "SELECT", "SLICE", "SIN", "TRANSPOSE_CONV", "SPARSE_TO_DENSE", "TILE",
    "EXPAND_DIMS", "EQUAL", "NOT_EQUAL", "LOG", "SUM", "SQRT", "RSQRT", "SHAPE", "POW", "ARG_MIN",
    "FAKE_QUANT", "REDUCE_PROD", "REDUCE_MAX", "PACK", "LOGICAL_OR", "ONE_HOT", "LOGICAL_AND",
    "LOGICAL_NOT", "UNPACK", "REDUCE_MIN", "FLOOR_DIV", "REDUCE_ANY", "SQUARE", "ZEROS_LIKE",
    "FILL", "FLOOR_MOD", "RANGE", "RESIZE_NEAREST_NEIGHBOR", "LEAKY_RELU", "SQUARED_DIFFERENCE",
    "MIRROR_PAD", "ABS", "SPLIT_V", "UNIQUE", "CEIL", "REVERSE_V2", "ADD_N", "GATHER_ND", "COS",
    "WHERE", "RANK", "ELU", "REVERSE_SEQUENCE", "MATRIX_DIAG", "QUANTIZE", "MATRIX_SET_DIAG",
    "ROUND", "HARD_SWISH", "IF", "WHILE", "NON_MAX_SUPPRESSION_V4", "NON_MAX_SUPPRESSION_V5",
    "SCATTER_ND", "SELECT_V2", "DENSIFY", "SEGMENT_SUM", "BATCH_MATMUL",
    "PLACEHOLDER_FOR_GREATER_OP_CODES", "CUMSUM", "CALL_ONCE", "BROADCAST_TO", "RFFT2D", "CONV_3D",
    "IMAG", "REAL", "COMPLEX_ABS", "HASHTABLE", "HASHTABLE_FIND", "HASHTABLE_IMPORT",
    "HASHTABLE_SIZE", "REDUCE_ALL", "CONV_3D_TRANSPOSE", "VAR_HANDLE", "READ_VARIABLE",
    "ASSIGN_VARIABLE", "BROADCAST_ARGS", "RANDOM_STANDARD_NORMAL", "BUCKETIZE", "RANDOM_UNIFORM",
    "MULTINOMIAL", "GELU", "DYNAMIC_UPDATE_SLICE", "RELU_0_TO_1", "UNSORTED_SEGMENT_PROD",
    "UNSORTED_SEGMENT_MAX", "UNSORTED_SEGMENT_SUM", "ATAN2", "UNSORTED_SEGMENT_MIN", "SIGN",
    "BITCAST", "BITWISE_XOR", "RIGHT_SHIFT", "STABLEHLO_LOGISTIC", "STABLEHLO_ADD",
    "STABLEHLO_DIVIDE", "STABLEHLO_MULTIPLY", "STABLEHLO_MAXIMUM", "STABLEHLO_RESHAPE",
    "STABLEHLO_CLAMP", "STABLEHLO_CONCATENATE", "STABLEHLO_BROADCAST_IN_DIM",
    "STABLEHLO_CONVOLUTION", "STABLEHLO_SLICE", "STABLEHLO_CUSTOM_CALL", "STABLEHLO_REDUCE",
    "STABLEHLO_ABS", "STABLEHLO_AND", "STABLEHLO_COSINE", "STABLEHLO_EXPONENTIAL",
    "STABLEHLO_FLOOR", "STABLEHLO_LOG", "STABLEHLO_MINIMUM", "STABLEHLO_NEGATE", "STABLEHLO_OR",
    "STABLEHLO_POWER", "STABLEHLO_REMAINDER", "STABLEHLO_RSQRT", "STABLEHLO_SELECT",
    "STABLEHLO_SUBTRACT", "STABLEHLO_TANH", "STABLEHLO_SCATTER", "STABLEHLO_COMPARE",
    "STABLEHLO_CONVERT", "STABLEHLO_DYNAMIC_SLICE", "STABLEHLO_DYNAMIC_UPDATE_SLICE",
    "STABLEHLO_PAD", "STABLEHLO_IOTA", "STABLEHLO_DOT_GENERAL", "STABLEHLO_REDUCE_WINDOW",
    "STABLEHLO_SORT", "STABLEHLO_WHILE", "STABLEHLO_GATHER", "STABLEHLO_TRANSPOSE", "DILATE",
    "STABLEHLO_RNG_BIT_GENERATOR", "REDUCE_WINDOW"};

// OpKindFromCode and OpKindFromName search this list, so a builtin operator missing from it counts
// as not supported even if the switches below have a case for it. ConvTransposeBias is not in it
// because it is found by its custom name.
constexpr OpKind kKinds[] = {
    OpKind::Add, OpKind::AveragePool2D, OpKind::Concatenation, OpKind::Conv2D,
    OpKind::DepthwiseConv2D, OpKind::FullyConnected, OpKind::Logistic, OpKind::MaxPool2D,
    OpKind::Mul, OpKind::Relu, OpKind::Relu6, OpKind::Reshape, OpKind::ResizeBilinear,
    OpKind::Softmax, OpKind::Tanh, OpKind::Pad, OpKind::DepthToSpace, OpKind::Dequantize,
    OpKind::L2Normalization, OpKind::Gather, OpKind::Transpose, OpKind::Mean, OpKind::Sub,
    OpKind::Div, OpKind::Squeeze, OpKind::StridedSlice, OpKind::Exp, OpKind::Split,
    OpKind::Prelu, OpKind::Maximum, OpKind::Minimum, OpKind::Neg, OpKind::Slice,
    OpKind::TransposeConv, OpKind::Sum, OpKind::Sqrt, OpKind::Rsqrt, OpKind::ReduceMax,
    OpKind::ResizeNearestNeighbor, OpKind::LeakyRelu, OpKind::SquaredDifference, OpKind::Abs,
    OpKind::HardSwish, OpKind::Densify, OpKind::Floor, OpKind::SpaceToDepth,
    OpKind::LogSoftmax, OpKind::PadV2, OpKind::Tile, OpKind::ExpandDims, OpKind::Log, OpKind::Pow,
    OpKind::Pack, OpKind::Unpack, OpKind::Square, OpKind::Gelu};

// A failure carries an empty shape, but so does a scalar. Callers must therefore tell failure by
// the error text and not by the shape.
ShapeResult Fail(std::string text) { return ShapeResult{{}, std::move(text)}; }

std::string RankError(std::string_view what, const Shape& shape, size_t rank) {
    return std::string(what) + " must have " + std::to_string(rank) + " dimensions, has " +
           ShapeText(shape);
}

// Shared by convolutions and pooling; the caller must have checked that `in` has four dimensions.
// [1,224,224,3] with a 3x3 window, stride 2, SAME padding and 32 channels gives [1,112,112,32].
ShapeResult WindowShape(const OpParams& p, const Shape& in, int32_t filterH, int32_t filterW,
                        int32_t dilationH, int32_t dilationW, int32_t channels) {
    if (p.padding != Padding::Same && p.padding != Padding::Valid) {
        return Fail("unknown padding " + std::to_string(static_cast<int>(p.padding)));
    }
    // ConvOutputSize divides by the strides, so this test has to come before it.
    if (p.strideH < 1 || p.strideW < 1) return Fail("strides must be 1 or more");
    if (dilationH < 1 || dilationW < 1) return Fail("dilations must be 1 or more");
    if (filterH < 1 || filterW < 1) return Fail("the window must be 1x1 or larger");
    constexpr int32_t kLimit = 1 << 16;  // keeps the window arithmetic far from overflow
    if (p.strideH > kLimit || p.strideW > kLimit || dilationH > kLimit || dilationW > kLimit ||
        filterH > kLimit || filterW > kLimit) {
        return Fail("strides, dilations and windows must not exceed " + std::to_string(kLimit));
    }
    int64_t oh = ConvOutputSize(p.padding, in[1], p.strideH, filterH, dilationH);
    int64_t ow = ConvOutputSize(p.padding, in[2], p.strideW, filterW, dilationW);
    // The size is 0 when a VALID window is larger than the input, or when the input has no rows or
    // columns under SAME.
    if (oh <= 0 || ow <= 0) {
        return Fail("the window " + std::to_string(filterH) + "x" + std::to_string(filterW) +
                    " does not fit the input " + ShapeText(in));
    }
    return ShapeResult{{in[0], static_cast<int32_t>(oh), static_cast<int32_t>(ow), channels}, {}};
}

std::string CheckActivation(Activation a) {
    // These two lie inside the accepted range of numbers, so they are singled out first. The range
    // test is needed because ReadOptions casts the file's number to Activation unchecked. An empty
    // text means the activation is accepted.
    if (a == Activation::Tanh || a == Activation::SignBit) {
        return "fused activation " + std::to_string(static_cast<int>(a)) + " is not supported";
    }
    if (static_cast<int>(a) < 0 || static_cast<int>(a) > 5) return "unknown fused activation";
    return {};
}

// Weights are [O,H,W,I] for Conv2D and [1,H,W,O] for the depthwise kind, so the output channels
// come from opposite ends. H and W sit at positions 1 and 2 in both, which lets the two share the
// WindowShape call at the end.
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
        // The test for x[3] must stand first, or the remainder would divide by zero. With 8 input
        // channels, 16 output channels pass and 12 do not.
        if (x[3] <= 0 || channels % x[3] != 0) {
            return Fail("depthwise output channels " + std::to_string(channels) +
                        " are not a multiple of the input channels " + std::to_string(x[3]));
        }
        // A multiplier of 0 counts as not given, and the weights alone decide. Otherwise both must
        // agree: multiplier 2 on 8 input channels needs 16. The product is taken in 64 bits
        // because the multiplier comes from the file unchecked.
        if (p.depthMultiplier != 0 &&
            int64_t{p.depthMultiplier} * int64_t{x[3]} != int64_t{channels}) {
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

// Without keepNumDims the input is flattened and cut into rows of `depth` values, whatever its
// rank. [2,3,4] holds 24 values, so weights [10,12] give 24 / 12 = 2 rows and the output [2,10].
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
        // Here only the last dimension changes: [2,3,4] with weights [10,4] gives [2,3,10]. The
        // test for an empty shape must precede back(), which is undefined on an empty vector.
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

// Shapes are lined up at their last axis, and the shorter one is filled with 1s in front. [8,1,3]
// with [4,3] is read as [8,1,3] with [1,4,3] and gives [8,4,3].
ShapeResult BroadcastShape(const Shape& a, const Shape& b) {
    size_t rank = std::max(a.size(), b.size());
    Shape out(rank, 1);
    for (size_t i = 0; i < rank; ++i) {
        // `rank` is the larger of the two ranks, so neither subtraction can wrap.
        int32_t da = i < rank - a.size() ? 1 : a[i - (rank - a.size())];
        int32_t db = i < rank - b.size() ? 1 : b[i - (rank - b.size())];
        if (da != db && da != 1 && db != 1) {
            return Fail("the shapes " + ShapeText(a) + " and " + ShapeText(b) +
                        " do not broadcast");
        }
        // A 1 gives way to the other side even when that is 0, so an empty input leads to an empty
        // output.
        out[i] = da == 1 ? db : da;
    }
    return ShapeResult{out, {}};
}

ShapeResult ReshapeShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    Shape wanted;
    // A one-dimensional second input wins over the options. If it is present with another rank,
    // the shape from the options is used instead.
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
            // The limit is tested after each factor, so the next multiplication starts from a
            // bounded value however long the list is.
            known *= wanted[i];
            if (known > kMaxTensorElements) {
                return Fail("the new shape " + ShapeText(wanted) + " is too large");
            }
        }
    }
    if (unknown >= 0) {
        // The one -1 takes what the other dimensions leave over: [2,3,4] to [4,-1] has total 24
        // and known 4, so it becomes 6. When known is 0 no size can be worked out and the
        // remainder would divide by zero, so that is tested first.
        if (known == 0 || total % known != 0) {
            return Fail("cannot reshape " + ShapeText(in[0].shape) + " to " + ShapeText(wanted));
        }
        wanted[unknown] = static_cast<int32_t>(total / known);
        known = total;
    }
    // Also covers an empty new shape: `known` is then still 1, so only an input of one element can
    // become a scalar.
    if (known != total) {
        return Fail("cannot reshape " + ShapeText(in[0].shape) + " to " + ShapeText(wanted));
    }
    return ShapeResult{wanted, {}};
}

// The inputs must agree with the first one except on the joined axis, where the lengths add up.
// [1,8,8,16] and [1,8,8,32] joined on axis -1 give [1,8,8,48]. A scalar has no axis to join on and
// fails the axis test.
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
        // The rank is compared first, because s[d] may be read only if `s` has that many
        // dimensions. The joined axis is skipped, since out[axis] has grown with the earlier
        // inputs.
        bool fits = static_cast<int>(s.size()) == rank;
        for (int d = 0; fits && d < rank; ++d) fits = d == axis || s[d] == out[d];
        if (!fits) {
            return Fail("input " + std::to_string(i) + " " + ShapeText(s) +
                        " does not fit input 0 " + ShapeText(in[0].shape));
        }
        const int64_t joined = int64_t{out[axis]} + s[axis];
        if (joined > kMaxTensorElements) return Fail("the joined axis is too long");
        out[axis] = static_cast<int32_t>(joined);
    }
    return ShapeResult{out, {}};
}

ShapeResult PoolShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    // Pooling keeps the channel count and has no dilation, hence the two 1s. Its window comes from
    // the options and not from a weights tensor.
    return WindowShape(p, x, p.filterH, p.filterW, 1, 1, x[3]);
}

ShapeResult ResizeShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    // Every output pixel samples the input, so an empty image has nothing to sample.
    if (x[1] <= 0 || x[2] <= 0) return Fail("the input " + ShapeText(x) + " has no pixels");
    if (in.size() < 2 || !in[1].isInt32Constant || in[1].ints.size() != 2) {
        return Fail("the size must be a constant int32 tensor of two values");
    }
    if (in[1].ints[0] <= 0 || in[1].ints[1] <= 0) {
        return Fail("the size " + ShapeText(in[1].ints) + " must be positive");
    }
    if (p.alignCorners && p.halfPixelCenters) {
        return Fail("align_corners and half_pixel_centers cannot both be set");
    }
    // The size input holds height, then width: [1,16,16,8] with 32 and 48 gives [1,32,48,8].
    return ShapeResult{{x[0], in[1].ints[0], in[1].ints[1], x[3]}, {}};
}

ShapeResult PadShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (in.size() < 2 || !in[1].isInt32Constant) {
        return Fail("the paddings must be a constant int32 tensor");
    }
    // Demanding one row of two values per axis is what lets the loop below read positions 2d and
    // 2d + 1 for axis d.
    if (in[1].shape != Shape{static_cast<int32_t>(x.size()), 2}) {
        return Fail("the paddings " + ShapeText(in[1].shape) + " must be [" +
                    std::to_string(x.size()) + ",2]");
    }
    Shape out = x;
    for (size_t d = 0; d < x.size(); ++d) {
        int32_t before = in[1].ints[2 * d];
        int32_t after = in[1].ints[2 * d + 1];
        if (before < 0 || after < 0) return Fail("paddings must not be negative");
        // Added in 64 bits, since three int32 values can exceed 32. A length of 4 with 1 before
        // and 2 after becomes 7.
        const int64_t padded = int64_t{x[d]} + before + after;
        if (padded > kMaxTensorElements) {
            return Fail("the paddings " + ShapeText(in[1].ints) + " make the output too large");
        }
        out[d] = static_cast<int32_t>(padded);
    }
    return ShapeResult{out, {}};
}

// An axis given as -rank..rank-1, made 0..rank-1; -1 when it is outside.
int NormalizeAxis(int64_t axis, size_t rank) {
    const int64_t r = static_cast<int64_t>(rank);
    // With rank 4, -1 becomes 3 while 4 is outside. ExpandDimsShape and PackShape pass rank + 1,
    // because a new axis may also go behind the last one.
    if (axis < -r || axis >= r) return -1;
    return static_cast<int>(axis < 0 ? axis + r : axis);
}

// Axes are marked first and the shape is built afterwards, so an axis named twice, as 2 and -1 on
// rank 3, counts once. [2,3,4] reduced on 1 and 2 gives [2], or [2,1,1] with keepDims. An empty
// list leaves the shape as it is.
ShapeResult ReduceShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    std::vector<bool> reduced(x.size(), false);
    for (int32_t a : in[1].ints) {
        const int axis = NormalizeAxis(a, x.size());
        if (axis < 0) {
            return Fail("axis " + std::to_string(a) + " is outside the input " + ShapeText(x));
        }
        reduced[axis] = true;
    }
    Shape out;
    for (size_t d = 0; d < x.size(); ++d) {
        if (!reduced[d]) {
            out.push_back(x[d]);
        } else if (p.keepDims) {
            out.push_back(1);
        }
    }
    return ShapeResult{out, {}};
}

// Trades channels for rows and columns: with block size 2, [1,4,4,12] becomes [1,8,8,3].
ShapeResult DepthToSpaceShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    const int64_t b = p.blockSize;
    // A block size below 1 has to be refused before the remainder is taken. The upper bound of
    // 4096 keeps b * b at 2^24 or less.
    if (b < 1 || b > (1 << 12)) return Fail("block size " + std::to_string(b) + " is invalid");
    if (x[3] % (b * b) != 0) {
        return Fail("the channels of " + ShapeText(x) + " do not split into blocks of " +
                    std::to_string(b) + "x" + std::to_string(b));
    }
    const int64_t h = x[1] * b, w = x[2] * b;
    if (h > kMaxTensorElements || w > kMaxTensorElements) return Fail("the output is too large");
    return ShapeResult{{x[0], static_cast<int32_t>(h), static_cast<int32_t>(w),
                        static_cast<int32_t>(x[3] / (b * b))}, {}};
}

// The gathered axis is replaced by the whole shape of the indices: [5,7] on axis 0 with indices of
// shape [2,3] gives [2,3,7]. A scalar index has an empty shape, so the axis disappears.
ShapeResult GatherShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (p.batchDims != 0) return Fail("batch dimensions are not supported");
    const int axis = NormalizeAxis(p.axis, x.size());
    if (axis < 0) return Fail("axis " + std::to_string(p.axis) + " is outside " + ShapeText(x));
    // The indices are constants, so their values can be checked together with the shape. A
    // negative index is refused and not counted from the end.
    for (int32_t i : in[1].ints) {
        if (i < 0 || i >= x[axis]) {
            return Fail("index " + std::to_string(i) + " is outside axis " +
                        std::to_string(axis) + " of " + ShapeText(x));
        }
    }
    Shape out(x.begin(), x.begin() + axis);
    out.insert(out.end(), in[1].shape.begin(), in[1].shape.end());
    out.insert(out.end(), x.begin() + axis + 1, x.end());
    return ShapeResult{out, {}};
}

// Output axis d takes the size of input axis perm[d]: [1,4,5,3] with [0,3,1,2] gives [1,3,4,5].
// The list is as long as the rank and `used` rejects repeats, so a list that passes names each
// axis exactly once.
ShapeResult TransposeShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    const std::vector<int32_t>& perm = in[1].ints;
    if (perm.size() != x.size()) {
        return Fail("the permutation " + ShapeText(perm) + " does not fit " + ShapeText(x));
    }
    Shape out(x.size());
    std::vector<bool> used(x.size(), false);
    for (size_t d = 0; d < perm.size(); ++d) {
        const int axis = NormalizeAxis(perm[d], x.size());
        if (axis < 0 || used[axis]) {
            return Fail(ShapeText(perm) + " is not a permutation of the axes");
        }
        used[axis] = true;
        out[d] = x[axis];
    }
    return ShapeResult{out, {}};
}

ShapeResult SqueezeShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    std::vector<bool> drop(x.size(), false);
    for (int32_t a : p.squeezeDims) {
        const int axis = NormalizeAxis(a, x.size());
        if (axis < 0 || x[axis] != 1) {
            return Fail("axis " + std::to_string(a) + " of " + ShapeText(x) +
                        " is not of size 1");
        }
        drop[axis] = true;
    }
    Shape out;
    for (size_t d = 0; d < x.size(); ++d) {
        // With no axes named, those of size 1 go; otherwise the marked ones do, which were found
        // to be of size 1 above. [1,8,1,3] becomes [8,3] with an empty list and [1,8,3] with axis
        // 2.
        if (p.squeezeDims.empty() ? x[d] != 1 : !drop[d]) out.push_back(x[d]);
    }
    return ShapeResult{out, {}};
}

ShapeResult StridedSliceShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    std::string error;
    std::vector<SliceAxis> axes =
        StridedSliceAxes(p, in[0].shape, in[1].ints, in[2].ints, in[3].ints, error);
    // The text alone tells failure, since an empty axis list is also the right answer for a scalar
    // input.
    if (!error.empty()) return Fail(error);
    Shape out;
    for (const SliceAxis& a : axes) {
        // An axis with `keep` false was picked by a single index and vanishes from the shape.
        if (a.keep) out.push_back(static_cast<int32_t>(a.count));
    }
    return ShapeResult{out, {}};
}

ShapeResult SliceShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    const std::vector<int32_t>& begin = in[1].ints;
    const std::vector<int32_t>& size = in[2].ints;
    if (begin.size() != x.size() || size.size() != x.size()) {
        return Fail("begin " + ShapeText(begin) + " and size " + ShapeText(size) +
                    " must have one value per axis of " + ShapeText(x));
    }
    Shape out(x.size());
    for (size_t d = 0; d < x.size(); ++d) {
        const int64_t b = begin[d];
        // A size of -1 takes the rest of the axis: length 10 from begin 4 gives 6. A begin past
        // the end makes the result negative, which the next test refuses.
        const int64_t n = size[d] == -1 ? x[d] - b : size[d];
        if (b < 0 || n < 0 || b + n > x[d]) {
            return Fail("begin " + ShapeText(begin) + " and size " + ShapeText(size) +
                        " reach outside " + ShapeText(x));
        }
        out[d] = static_cast<int32_t>(n);
    }
    return ShapeResult{out, {}};
}

// The axis is the first input and the data the second. [1,8,8,32] split into 4 on axis 3 gives
// parts of [1,8,8,8]; as the parts are equal, one shape and a count describe the outputs.
ShapeResult SplitShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[1].shape;
    if (in[0].ints.size() != 1) return Fail("the axis must be one int32 value");
    const int axis = NormalizeAxis(in[0].ints[0], x.size());
    if (axis < 0) return Fail("axis " + std::to_string(in[0].ints[0]) + " is outside " + ShapeText(x));
    if (p.numSplits < 1 || x[axis] % p.numSplits != 0) {
        return Fail("axis " + std::to_string(axis) + " of " + ShapeText(x) +
                    " does not split into " + std::to_string(p.numSplits) + " parts");
    }
    Shape out = x;
    out[axis] /= p.numSplits;
    ShapeResult r{out, {}};
    r.count = p.numSplits;
    return r;
}

// The reverse of DepthToSpaceShape: with block size 2, [1,8,8,3] becomes [1,4,4,12].
ShapeResult SpaceToDepthShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    const int64_t b = p.blockSize;
    if (b < 1 || b > (1 << 12)) return Fail("block size " + std::to_string(b) + " is invalid");
    if (x[1] % b != 0 || x[2] % b != 0) {
        return Fail("the rows and columns of " + ShapeText(x) + " do not split into blocks of " +
                    std::to_string(b));
    }
    // At most 2^31 x 2^24 = 2^55, which int64_t holds, so the limit can be tested after the
    // multiplication.
    const int64_t c = x[3] * b * b;
    if (c > kMaxTensorElements) return Fail("the output is too large");
    return ShapeResult{{x[0], static_cast<int32_t>(x[1] / b), static_cast<int32_t>(x[2] / b),
                        static_cast<int32_t>(c)}, {}};
}

ShapeResult ExpandDimsShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (in[1].ints.size() != 1) return Fail("the axis must be one int32 value");
    // Counted against the rank of the output: on [3,4], axis -1 gives [3,4,1] and axis 0 gives
    // [1,3,4].
    const int axis = NormalizeAxis(in[1].ints[0], x.size() + 1);
    if (axis < 0) return Fail("axis " + std::to_string(in[1].ints[0]) + " is outside " + ShapeText(x));
    Shape out = x;
    out.insert(out.begin() + axis, 1);
    return ShapeResult{out, {}};
}

ShapeResult TileShape(const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    const std::vector<int32_t>& m = in[1].ints;
    if (m.size() != x.size()) {
        return Fail("the multiples " + ShapeText(m) + " must hold one value per axis of " +
                    ShapeText(x));
    }
    Shape out(x.size());
    for (size_t d = 0; d < x.size(); ++d) {
        // Two int32 values multiplied in 64 bits cannot overflow, so the tests may follow the
        // product. A length of 3 with multiple 4 becomes 12, and a multiple of 0 is allowed and
        // empties the axis.
        const int64_t n = int64_t{x[d]} * m[d];
        if (m[d] < 0 || n > kMaxTensorElements) {
            return Fail("the multiples " + ShapeText(m) + " are negative or too large");
        }
        out[d] = static_cast<int32_t>(n);
    }
    return ShapeResult{out, {}};
}

// Stacks inputs of one shape along a new axis: five inputs of [3,4] on axis -1 give [3,4,5]. The
// count in the options must match the inputs actually listed.
ShapeResult PackShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    if (p.valuesCount != static_cast<int32_t>(in.size())) {
        return Fail("packs " + std::to_string(in.size()) + " inputs, its options say " +
                    std::to_string(p.valuesCount));
    }
    for (size_t i = 1; i < in.size(); ++i) {
        if (!in[i].present || in[i].shape != x) {
            return Fail("input " + std::to_string(i) + " does not match input 0 " + ShapeText(x));
        }
    }
    const int axis = NormalizeAxis(p.axis, x.size() + 1);
    if (axis < 0) return Fail("axis " + std::to_string(p.axis) + " is outside " + ShapeText(x));
    Shape out = x;
    out.insert(out.begin() + axis, static_cast<int32_t>(in.size()));
    return ShapeResult{out, {}};
}

// The reverse of PackShape: [3,4,5] on axis 2 gives five outputs of [3,4], described by one shape
// and a count. Since num must be at least 1 and equal the axis length, an empty axis is refused.
ShapeResult UnpackShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    const int axis = NormalizeAxis(p.axis, x.size());
    if (axis < 0) return Fail("axis " + std::to_string(p.axis) + " is outside " + ShapeText(x));
    if (x[axis] != p.num || p.num < 1) {
        return Fail("unpacks axis " + std::to_string(axis) + " of " + ShapeText(x) + " into " +
                    std::to_string(p.num) + " outputs");
    }
    Shape out = x;
    out.erase(out.begin() + axis);
    ShapeResult r{out, {}};
    r.count = p.num;
    return r;
}

// The window rules of a transposed convolution, whose output size is given.
std::string TransposeWindowError(const OpParams& p, const Shape& w) {
    // Serves both transposed convolutions and expects four-dimensional weights, whose positions 1
    // and 2 are the window. With strides up to 2^16, an int32 length times a stride stays below
    // 2^47. An empty text means the rules are met.
    constexpr int32_t kLimit = 1 << 16;
    if (p.padding != Padding::Same && p.padding != Padding::Valid) return "unknown padding";
    if (p.strideH < 1 || p.strideW < 1 || p.strideH > kLimit || p.strideW > kLimit) {
        return "strides must be 1 to " + std::to_string(kLimit);
    }
    if (w[1] < 1 || w[2] < 1 || w[1] > kLimit || w[2] > kLimit) {
        return "the window of " + ShapeText(w) + " must be 1x1 to " + std::to_string(kLimit);
    }
    return {};
}

// TRANSPOSE_CONV: output shape, weights [O,H,W,I], input, optional bias.
ShapeResult TransposeConvShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const std::vector<int32_t>& o = in[0].ints;
    const Shape& w = in[1].shape;
    const Shape& x = in[2].shape;
    if (o.size() != 4) return Fail("the output shape must hold four values");
    if (w.size() != 4) return Fail(RankError("the weights", w, 4));
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    // The wanted shape is compared with the other inputs: its batch must be the input's, and its
    // channels the first dimension of the weights.
    if (w[3] != x[3] || o[0] != x[0] || o[3] != w[0] || o[1] <= 0 || o[2] <= 0) {
        return Fail("the output shape " + ShapeText(o) + ", weights " + ShapeText(w) +
                    " and input " + ShapeText(x) + " do not fit together");
    }
    if (std::string e = TransposeWindowError(p, w); !e.empty()) return Fail(e);
    if (in.size() > 3 && in[3].present && in[3].shape != Shape{w[0]}) {
        return Fail("the bias " + ShapeText(in[3].shape) + " must hold one value per output "
                    "channel (" + std::to_string(w[0]) + ")");
    }
    return ShapeResult{Shape(o.begin(), o.end()), {}};
}

// The custom transposed convolution: input, weights [O,H,W,I], bias; the output size follows
// from the padding: SAME makes it input x stride, VALID (input - 1) x stride + window.
ShapeResult ConvTransposeBiasShape(const OpParams& p, const std::vector<ShapeInput>& in) {
    const Shape& x = in[0].shape;
    const Shape& w = in[1].shape;
    if (x.size() != 4) return Fail(RankError("the input", x, 4));
    if (w.size() != 4) return Fail(RankError("the weights", w, 4));
    if (w[3] != x[3]) {
        return Fail("the weights " + ShapeText(w) + " do not fit the input " + ShapeText(x));
    }
    if (std::string e = TransposeWindowError(p, w); !e.empty()) return Fail(e);
    if (in[2].shape != Shape{w[0]}) {
        return Fail("the bias " + ShapeText(in[2].shape) + " must hold one value per output "
                    "channel (" + std::to_string(w[0]) + ")");
    }
    if (x[1] < 1 || x[2] < 1) return Fail("the input " + ShapeText(x) + " has no pixels");
    // An input length of 16 with stride 2 and window 3 gives 32 for SAME and 15 x 2 + 3 = 33 for
    // VALID. Lengths below 1 were refused above, so the VALID size is at least the window.
    auto size = [&](int32_t inSize, int32_t stride, int32_t window) -> int64_t {
        return p.padding == Padding::Same ? int64_t{inSize} * stride
                                          : (int64_t{inSize} - 1) * stride + window;
    };
    const int64_t h = size(x[1], p.strideH, w[1]), wd = size(x[2], p.strideW, w[2]);
    if (h > kMaxTensorElements || wd > kMaxTensorElements) return Fail("the output is too large");
    return ShapeResult{{x[0], static_cast<int32_t>(h), static_cast<int32_t>(wd), w[0]}, {}};
}

// How many leading inputs must be listed and present. Reshape needs just one, because its shape
// may come from the options, and the bias of Conv2D, FullyConnected and TransposeConv does not
// count because it may be left out. A shape rule that reads in[i] without a test of its own needs
// a value above i here.
size_t MinInputs(OpKind kind) {
    switch (kind) {
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Sub:
        case OpKind::Div:
        case OpKind::SquaredDifference:
        case OpKind::Maximum:
        case OpKind::Minimum:
        case OpKind::Prelu:
        case OpKind::Pow:
        case OpKind::PadV2:
        case OpKind::Tile:
        case OpKind::ExpandDims:
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
        case OpKind::FullyConnected:
        case OpKind::ResizeBilinear:
        case OpKind::ResizeNearestNeighbor:
        case OpKind::Pad:
        case OpKind::Mean:
        case OpKind::Sum:
        case OpKind::ReduceMax:
        case OpKind::Gather:
        case OpKind::Transpose:
        case OpKind::Split:
            return 2;
        case OpKind::Slice:
        case OpKind::TransposeConv:
        case OpKind::ConvTransposeBias:
            return 3;
        case OpKind::StridedSlice:
            return 4;
        default:
            return 1;
    }
}

// These kinds skip the rules by kind and take the broadcast of their first two inputs. A kind
// added here also needs a minimum of two in MinInputs, since InferShape then reads inputs[1]
// directly.
bool IsBroadcastBinary(OpKind kind) {
    switch (kind) {
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Sub:
        case OpKind::Div:
        case OpKind::SquaredDifference:
        case OpKind::Maximum:
        case OpKind::Minimum:
        case OpKind::Prelu:
        case OpKind::Pow:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Works because the enumerators carry the format's builtin codes as their values; OpKindName
// relies on the same when it indexes kBuiltinNames. No match means that the operator is not run
// here, and ReadNodes keeps it with an empty kind.
std::optional<OpKind> OpKindFromCode(int32_t builtinCode) {
    for (OpKind k : kKinds) {
        if (static_cast<int32_t>(k) == builtinCode) return k;
    }
    return std::nullopt;
}

std::optional<OpKind> OpKindFromCustomCode(std::string_view customCode) {
    if (customCode == kConvTransposeBiasName) return OpKind::ConvTransposeBias;
    return std::nullopt;
}

bool IsFoldedAtLoad(OpKind kind) { return kind == OpKind::Dequantize || kind == OpKind::Densify; }

// The same kinds whose shape rules set ShapeResult::count. A new kind with several outputs has to
// appear in both places.
bool TakesManyOutputs(OpKind kind) { return kind == OpKind::Split || kind == OpKind::Unpack; }

std::string BuiltinCodeName(int32_t builtinCode) {
    // The code may come straight from a model file, so one outside the table becomes text such as
    // "code 300" instead of an index.
    if (builtinCode >= 0 && builtinCode < static_cast<int32_t>(kBuiltinNames.size())) {
        return std::string(kBuiltinNames[builtinCode]);
    }
    return "code " + std::to_string(builtinCode);
}

// Marks the inputs whose values the shape rules read, not just their shapes. InferShape refuses
// them unless they are int32 constants, and rules such as ReduceShape and TransposeShape then use
// `ints` without asking again.
bool IsInt32ParamInput(OpKind kind, size_t index) {
    switch (kind) {
        case OpKind::Reshape:
        case OpKind::ResizeBilinear:
        case OpKind::ResizeNearestNeighbor:
        case OpKind::Pad:
        case OpKind::PadV2:
        case OpKind::Mean:
        case OpKind::Sum:
        case OpKind::ReduceMax:
        case OpKind::Gather:
        case OpKind::Transpose:
        case OpKind::Tile:
        case OpKind::ExpandDims:
            return index == 1;
        case OpKind::StridedSlice:
            return index >= 1 && index <= 3;
        case OpKind::Slice:
            return index == 1 || index == 2;
        case OpKind::Split:
        case OpKind::TransposeConv:
            return index == 0;
        default:
            return false;
    }
}

std::string_view OpKindName(OpKind kind) {
    // This kind has no entry in the table of builtin names, so it must be caught before its value
    // is used as an index.
    if (kind == OpKind::ConvTransposeBias) return kConvTransposeBiasName;
    return kBuiltinNames[static_cast<size_t>(kind)];
}

std::optional<OpKind> OpKindFromName(std::string_view name) {
    for (OpKind k : kKinds) {
        if (OpKindName(k) == name) return k;
    }
    // The loop covers the builtin names; a name not found there may still be the custom
    // convolution's.
    return OpKindFromCustomCode(name);
}

// A scalar's empty shape gives 1, and a dimension of 0 gives 0. The result -1 stands both for a
// negative dimension and for too many elements; the limit is tested after each factor, so the
// product does not build up over many dimensions.
int64_t ElementCount(const Shape& shape) {
    int64_t n = 1;
    for (int32_t d : shape) {
        if (d < 0) return -1;
        n *= d;
        if (n > kMaxTensorElements) return -1;
    }
    return n;
}

// Error texts also use it for lists that are not shapes, such as permutations and slice begins.
std::string ShapeText(const Shape& shape) {
    std::string s = "[";
    for (size_t i = 0; i < shape.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(shape[i]);
    }
    return s + "]";
}

int64_t ConvOutputSize(Padding padding, int32_t inSize, int32_t stride, int32_t filter,
                       int32_t dilation) {
    // The stretch of input that a dilated window covers: 3 taps with dilation 2 span (3 - 1) x 2 +
    // 1 = 5.
    const int64_t effective = (int64_t{filter} - 1) * dilation + 1;
    // SAME rounds up and ignores the window: 224 with stride 2 gives 225 / 2 = 112. VALID counts
    // the windows that fit: with a filter of 3 the room is 221, and 221 / 2 + 1 = 111. A window
    // that does not fit gives 0, which WindowShape turns into an error.
    if (padding == Padding::Same) return (int64_t{inSize} + stride - 1) / stride;
    const int64_t room = int64_t{inSize} - effective;
    return room < 0 ? 0 : room / stride + 1;
}

int32_t PaddingBefore(Padding padding, int32_t inSize, int32_t outSize, int32_t stride,
                      int32_t filter, int32_t dilation) {
    if (padding != Padding::Same) return 0;
    const int64_t effective = (int64_t{filter} - 1) * dilation + 1;
    // What the last window needs beyond the input. From 224 to 112 with stride 2 and filter 3 that
    // is 111 x 2 + 3 - 224 = 1. Halving rounds down, so 0 goes before and the odd position is left
    // for the end.
    const int64_t total = (int64_t{outSize} - 1) * stride + effective - inSize;
    return total > 0 ? static_cast<int32_t>(total / 2) : 0;
}

std::vector<SliceAxis> StridedSliceAxes(const OpParams& p, const Shape& input,
                                        const std::vector<int32_t>& begin,
                                        const std::vector<int32_t>& end,
                                        const std::vector<int32_t>& strides, std::string& error) {
    const size_t rank = input.size();
    if (p.ellipsisMask != 0 || p.newAxisMask != 0) {
        error = "the ellipsis and new-axis masks are not supported";
        return {};
    }
    // The masks are shifted by the axis number below, so the rank limit keeps that shift at 30 or
    // less.
    if (rank > 31 || begin.size() != rank || end.size() != rank || strides.size() != rank) {
        error = "begin, end and strides must hold one value per axis of " + ShapeText(input);
        return {};
    }
    std::vector<SliceAxis> axes(rank);
    for (size_t d = 0; d < rank; ++d) {
        const int64_t dim = input[d];
        const int64_t s = strides[d];
        // The count further down divides by the stride, so 0 has to be refused here.
        if (s == 0) {
            error = "a stride is 0";
            return {};
        }
        const bool beginMasked = (p.beginMask >> d) & 1;
        const bool endMasked = (p.endMask >> d) & 1;
        const bool shrink = (p.shrinkAxisMask >> d) & 1;
        // Positions clamp to the axis: 0..dim going forward, -1..dim-1 going backward.
        const int64_t lo = s > 0 ? 0 : -1, hi = s > 0 ? dim : dim - 1;
        int64_t b = begin[d];
        if (beginMasked && !shrink) {
            b = s > 0 ? 0 : dim - 1;
        } else {
            if (b < 0) b += dim;
            // A shrunk axis is picked by one index, which is checked instead of clamped, as
            // clamping would quietly pick another element. On length 10, -1 picks 9 and 10 is an
            // error. The axis gets count 1 and `keep` false, and its begin mask, end and stride
            // play no part.
            if (shrink) {
                if (b < 0 || b >= dim) {
                    error = "index " + std::to_string(begin[d]) + " is outside axis " +
                            std::to_string(d) + " of " + ShapeText(input);
                    return {};
                }
                axes[d] = {b, 1, 1, false};
                continue;
            }
            b = std::clamp(b, lo, hi);
        }
        int64_t e = end[d];
        if (p.offset) e += begin[d];
        if (endMasked) {
            // Going backward, -1 means just before position 0. It is set directly, because a
            // stored -1 is otherwise counted from the end of the axis.
            e = s > 0 ? dim : -1;
        } else {
            if (e < 0 && !p.offset) e += dim;
            e = std::clamp(e, lo, hi);
        }
        // The distance divided by the stride, rounded up. From 1 to 8 by 3 it is (7 + 2) / 3 = 3,
        // for positions 1, 4 and 7; from 9 to -1 by -2 it is (10 + 1) / 2 = 5, for 9, 7, 5, 3 and
        // 1. An end on the wrong side of begin can give a negative number, which becomes 0.
        const int64_t count = s > 0 ? (e - b + s - 1) / s : (b - e - s - 1) / -s;
        axes[d] = {b, s, std::max<int64_t>(count, 0), true};
    }
    return axes;
}

// The output shape before the size limit is checked.
ShapeResult InferShape(OpKind kind, const OpParams& params, const std::vector<ShapeInput>& inputs);

namespace {

// Multiplies in double, so large shapes cannot overflow as they could in an integer. `to` may lie
// beyond the rank; axes that do not exist are skipped.
double Product(const Shape& shape, size_t from, size_t to) {
    double n = 1;
    for (size_t d = from; d < to && d < shape.size(); ++d) n *= std::max(shape[d], 1);
    return n;
}

// About how many inner steps the kernel of a windowed operator takes: output pixels times the
// window it reads (clipped to the input, as the kernels clip it) times the channels. Empty
// axes count as one, since the loops around them still run.
double WindowWork(OpKind kind, const OpParams& p, const std::vector<ShapeInput>& in,
                  const Shape& out) {
    const double pixels = Product(out, 0, 3);
    switch (kind) {
        case OpKind::Conv2D:
            // The output channels enter through the weights: output [1,112,112,32] with weights
            // [32,3,3,3] gives 12544 x 864 = 10838016 steps.
            return pixels * Product(in[1].shape, 0, 4);
        case OpKind::DepthwiseConv2D:
            return pixels * Product(in[1].shape, 1, 4);
        case OpKind::FullyConnected:
            // Units times depth for each output row. FullyConnectedShape gives at least one
            // dimension, so the size minus 1 cannot wrap.
            return Product(in[1].shape, 0, 2) * Product(out, 0, out.size() - 1);
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D: {
            const Shape& x = in[0].shape;
            return pixels * std::min(p.filterH, std::max(x[1], 1)) *
                   std::min(p.filterW, std::max(x[2], 1)) * std::max(x[3], 1);
        }
        case OpKind::TransposeConv:
            // A transposed convolution spreads each input value over the O x H x W part of the
            // weights, so the work is counted from the input and not from the output pixels.
            return Product(in[2].shape, 0, 4) * Product(in[1].shape, 0, 3);
        case OpKind::ConvTransposeBias:
            return Product(in[0].shape, 0, 4) * Product(in[1].shape, 0, 3);
        default:
            return 0;
    }
}

}  // namespace

ShapeResult InferOutputShape(OpKind kind, const OpParams& params,
                             const std::vector<ShapeInput>& inputs) {
    // Must succeed before anything else here, since WindowWork reads the weights and window sizes
    // at fixed positions that only these checks guarantee.
    ShapeResult r = InferShape(kind, params, inputs);
    if (!r.error.empty()) return r;
    // The shape rules look at axes one at a time or not at all, so this is where the product of
    // the output's axes is held to the limit.
    if (ElementCount(r.shape) < 0) {
        return Fail("the output " + ShapeText(r.shape) + " has more than " +
                    std::to_string(kMaxTensorElements) + " elements");
    }
    // A file may ask for a window that would keep the interpreter busy for hours.
    if (WindowWork(kind, params, inputs, r.shape) > kMaxNodeWork) {
        return Fail("the operator would take more than " +
                    std::to_string(static_cast<int64_t>(kMaxNodeWork)) +
                    " steps on the output " + ShapeText(r.shape));
    }
    return r;
}

// Checks run from the number of inputs to their presence, then their shapes and constants, and
// only then is a rule chosen. That order lets the rules index the required inputs directly.
ShapeResult InferShape(OpKind kind, const OpParams& params,
                       const std::vector<ShapeInput>& inputs) {
    const size_t required = MinInputs(kind);
    if (inputs.size() < required) {
        return Fail("needs " + std::to_string(required) + " inputs, has " +
                    std::to_string(inputs.size()));
    }
    // Every input a kernel reads must be there; only trailing optional ones may be left out.
    for (size_t i = 0; i < required; ++i) {
        if (!inputs[i].present) return Fail("input " + std::to_string(i) + " is missing");
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        const ShapeInput& in = inputs[i];
        if (in.present && ElementCount(in.shape) < 0) {
            return Fail("an input has an invalid or too large shape " + ShapeText(in.shape));
        }
        if (in.present && IsInt32ParamInput(kind, i) && !in.isInt32Constant) {
            return Fail("input " + std::to_string(i) + " must be a constant int32 tensor");
        }
    }
    // A fused activation does not change the shape, but these kinds can carry one, and an
    // unsupported one is refused here.
    switch (kind) {
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
        case OpKind::FullyConnected:
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Sub:
        case OpKind::Div:
        case OpKind::Concatenation:
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D:
        case OpKind::TransposeConv:
        case OpKind::ConvTransposeBias:
            if (std::string e = CheckActivation(params.activation); !e.empty()) return Fail(e);
            break;
        default:
            break;
    }
    if (IsBroadcastBinary(kind)) return BroadcastShape(inputs[0].shape, inputs[1].shape);
    switch (kind) {
        case OpKind::Conv2D:
        case OpKind::DepthwiseConv2D:
            return ConvShape(kind, params, inputs);
        case OpKind::FullyConnected:
            return FullyConnectedShape(params, inputs);
        case OpKind::Logistic:
        case OpKind::Relu:
        case OpKind::Relu6:
        case OpKind::Tanh:
        case OpKind::Exp:
        case OpKind::Neg:
        case OpKind::Sqrt:
        case OpKind::Rsqrt:
        case OpKind::Abs:
        case OpKind::HardSwish:
        case OpKind::LeakyRelu:
        case OpKind::Floor:
        case OpKind::Log:
        case OpKind::Square:
        case OpKind::Gelu:
        case OpKind::Dequantize:
        case OpKind::Densify:
            // These kinds leave the shape alone: most work value by value, while Dequantize and
            // Densify change how values are stored.
            return ShapeResult{inputs[0].shape, {}};
        case OpKind::Softmax:
        case OpKind::LogSoftmax:
        case OpKind::L2Normalization:
            // These normalise along an axis, and a scalar has none.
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
        case OpKind::ResizeNearestNeighbor:
            return ResizeShape(params, inputs);
        case OpKind::Pad:
            return PadShape(inputs);
        case OpKind::PadV2:
            // The fill value may be left out. When given it must hold one element, so the shapes
            // [] and [1] both pass.
            if (inputs.size() > 2 && inputs[2].present && ElementCount(inputs[2].shape) != 1) {
                return Fail("the constant value must be one float");
            }
            return PadShape(inputs);
        case OpKind::SpaceToDepth:
            return SpaceToDepthShape(params, inputs);
        case OpKind::ExpandDims:
            return ExpandDimsShape(inputs);
        case OpKind::Tile:
            return TileShape(inputs);
        case OpKind::Pack:
            return PackShape(params, inputs);
        case OpKind::Unpack:
            return UnpackShape(params, inputs);
        case OpKind::Mean:
        case OpKind::Sum:
        case OpKind::ReduceMax:
            return ReduceShape(params, inputs);
        case OpKind::DepthToSpace:
            return DepthToSpaceShape(params, inputs);
        case OpKind::Gather:
            return GatherShape(params, inputs);
        case OpKind::Transpose:
            return TransposeShape(inputs);
        case OpKind::Squeeze:
            return SqueezeShape(params, inputs);
        case OpKind::StridedSlice:
            return StridedSliceShape(params, inputs);
        case OpKind::Slice:
            return SliceShape(inputs);
        case OpKind::Split:
            return SplitShape(params, inputs);
        case OpKind::TransposeConv:
            return TransposeConvShape(params, inputs);
        case OpKind::ConvTransposeBias:
            return ConvTransposeBiasShape(params, inputs);
        default:
            break;
    }
    // Reached by a kind without a case above, such as one added to OpKind without a shape rule.
    return Fail("unknown operator");
}

}  // namespace TfLiteHost
