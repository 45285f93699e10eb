#pragma once

// The operators this host's interpreter runs and their parameters, shared by the interpreter and
// the model builder (tools/modelbuilder), so that both work out shapes the same way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TfLiteHost {

using Shape = std::vector<int32_t>;

// The operator codes of the model format for the operators that are run here (DEQUANTIZE and
// DENSIFY only as constant folding at load), and past the format's codes the custom operators.
enum class OpKind : int32_t {
    Add = 0,
    AveragePool2D = 1,
    Concatenation = 2,
    Conv2D = 3,
    DepthwiseConv2D = 4,
    FullyConnected = 9,
    Logistic = 14,
    MaxPool2D = 17,
    Mul = 18,
    Relu = 19,
    Relu6 = 21,
    Reshape = 22,
    ResizeBilinear = 23,
    Softmax = 25,
    Tanh = 28,
    Pad = 34,
    DepthToSpace = 5,
    Dequantize = 6,
    L2Normalization = 11,
    Gather = 36,
    Transpose = 39,
    Mean = 40,
    Sub = 41,
    Div = 42,
    Squeeze = 43,
    StridedSlice = 45,
    Exp = 47,
    Split = 49,
    Prelu = 54,
    Maximum = 55,
    Minimum = 57,
    Neg = 59,
    Slice = 65,
    TransposeConv = 67,
    Sum = 74,
    Sqrt = 75,
    Rsqrt = 76,
    ReduceMax = 82,
    ResizeNearestNeighbor = 97,
    LeakyRelu = 98,
    SquaredDifference = 99,
    Abs = 101,
    HardSwish = 117,
    Densify = 124,
    Floor = 8,
    SpaceToDepth = 26,
    LogSoftmax = 50,
    PadV2 = 60,
    Tile = 69,
    ExpandDims = 70,
    Log = 73,
    Pow = 78,
    Pack = 83,
    Unpack = 88,
    Square = 92,
    Gelu = 150,
    // CUSTOM "Convolution2DTransposeBias": a transposed convolution with bias whose padding and
    // strides travel as a packed record in the operator's custom options.
    ConvTransposeBias = 0x10000,
};

// The format's builtin codes used by name in the reader.
constexpr int32_t kBuiltinCustom = 32;
// The custom code of OpKind::ConvTransposeBias.
constexpr std::string_view kConvTransposeBiasName = "Convolution2DTransposeBias";

// The operator for a builtin code of the format, or none when it is not run here.
std::optional<OpKind> OpKindFromCode(int32_t builtinCode);
// The operator for a CUSTOM operator's code, or none when it is not run here.
std::optional<OpKind> OpKindFromCustomCode(std::string_view customCode);
// Whether the kind is folded into constants when the model loads (DEQUANTIZE, DENSIFY).
bool IsFoldedAtLoad(OpKind kind);
// Whether the operator writes several outputs (SPLIT, UNPACK); every other one writes one.
bool TakesManyOutputs(OpKind kind);
// The format's name of a builtin code ("CONV_2D"), or "code N" for a code without a name here.
std::string BuiltinCodeName(int32_t builtinCode);
// The name of an operator that is run here ("CONV_2D", or the custom code of a custom one).
std::string_view OpKindName(OpKind kind);
// The operator for its format name ("CONV_2D"), or none.
std::optional<OpKind> OpKindFromName(std::string_view name);

// Whether input `index` of the operator is a constant int32 parameter (a shape, paddings, a
// size, axes, indices, slice bounds) rather than float data.
bool IsInt32ParamInput(OpKind kind, size_t index);

// Fused activations; the values are the format's codes.
enum class Activation : int8_t { None = 0, Relu = 1, ReluN1To1 = 2, Relu6 = 3, Tanh = 4, SignBit = 5 };

enum class Padding : int8_t { Same = 0, Valid = 1 };

// Everything an operator's options can carry; each operator reads the fields it has.
struct OpParams {
    Padding padding = Padding::Same;
    int32_t strideW = 1;
    int32_t strideH = 1;
    int32_t dilationW = 1;
    int32_t dilationH = 1;
    int32_t filterW = 1;         // pooling window
    int32_t filterH = 1;
    int32_t depthMultiplier = 0; // 0: taken from the weights
    Activation activation = Activation::None;
    bool keepNumDims = false;    // FULLY_CONNECTED
    float beta = 1.0f;           // SOFTMAX
    int32_t axis = 0;            // CONCATENATION
    bool alignCorners = false;   // RESIZE_BILINEAR
    bool halfPixelCenters = false;
    std::optional<Shape> newShape;  // RESHAPE, when the shape comes from the options
    int32_t blockSize = 0;       // DEPTH_TO_SPACE, SPACE_TO_DEPTH
    int32_t valuesCount = 0;     // PACK (with `axis`)
    int32_t num = 0;             // UNPACK (with `axis`)
    bool approximate = false;    // GELU
    bool keepDims = false;       // MEAN, SUM, REDUCE_MAX
    int32_t batchDims = 0;       // GATHER (with `axis`)
    int32_t numSplits = 0;       // SPLIT
    int32_t beginMask = 0;       // STRIDED_SLICE
    int32_t endMask = 0;
    int32_t ellipsisMask = 0;
    int32_t newAxisMask = 0;
    int32_t shrinkAxisMask = 0;
    bool offset = false;
    float alpha = 0.0f;          // LEAKY_RELU
    std::vector<int32_t> squeezeDims;  // SQUEEZE; empty: every dimension of size 1
};

// One operator input as shape inference sees it. `ints` holds the contents of a constant int32
// tensor (shape, paddings, size) and is empty for a float tensor or an absent constant.
struct ShapeInput {
    bool present = true;  // false for an optional input left out (index -1)
    Shape shape;
    bool isInt32Constant = false;
    std::vector<int32_t> ints;
};

// The output shape of an operator, or the reason the inputs do not fit it.
struct ShapeResult {
    Shape shape;
    std::string error;  // empty on success
    int32_t count = 1;  // outputs of this shape (SPLIT gives several alike)
};

// Checks an operator's inputs and parameters and works out its (single) output shape.
ShapeResult InferOutputShape(OpKind kind, const OpParams& params,
                             const std::vector<ShapeInput>& inputs);

// The most elements one tensor may have here (128 MiB of floats): a file asking for more is
// refused rather than allowed to exhaust memory.
constexpr int64_t kMaxTensorElements = int64_t{1} << 25;

// The most inner steps (multiply-adds, window reads) one windowed operator may take: about a
// minute of one core, far beyond any published network's largest layer.
constexpr double kMaxNodeWork = 68719476736.0;  // 2^36

// Number of elements of a shape (1 for a scalar); -1 when a dimension is negative or the count
// exceeds kMaxTensorElements.
int64_t ElementCount(const Shape& shape);

// "[1,2,3]".
std::string ShapeText(const Shape& shape);

// Padding before (top or left) for one spatial axis, as the format defines SAME padding.
// Sizes are those that passed the window bounds of shape inference; the arithmetic is 64-bit.
int32_t PaddingBefore(Padding padding, int32_t inSize, int32_t outSize, int32_t stride,
                      int32_t filter, int32_t dilation);
// Output size along one spatial axis, or 0 or less when the window does not fit.
int64_t ConvOutputSize(Padding padding, int32_t inSize, int32_t stride, int32_t filter,
                       int32_t dilation);

// One axis of a STRIDED_SLICE after the masks are applied: the first index, the step and the
// number of elements taken; `keep` is false for an axis the shrink mask drops.
struct SliceAxis {
    int64_t begin = 0;
    int64_t stride = 1;
    int64_t count = 0;
    bool keep = true;
};
// The axes of a STRIDED_SLICE over `input` (begin, end and strides one per axis), or an error.
std::vector<SliceAxis> StridedSliceAxes(const OpParams& params, const Shape& input,
                                        const std::vector<int32_t>& begin,
                                        const std::vector<int32_t>& end,
                                        const std::vector<int32_t>& strides, std::string& error);

}  // namespace TfLiteHost
