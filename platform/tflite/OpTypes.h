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

// The operator codes of the model format for the operators that are run here.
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
};

// The operator for a builtin code of the format, or none when it is not run here.
std::optional<OpKind> OpKindFromCode(int32_t builtinCode);
// The format's name of a builtin code ("CONV_2D"), or "code N" for a code without a name here.
std::string BuiltinCodeName(int32_t builtinCode);
// The name of an operator that is run here ("CONV_2D").
std::string_view OpKindName(OpKind kind);
// The operator for its format name ("CONV_2D"), or none.
std::optional<OpKind> OpKindFromName(std::string_view name);

// Whether input `index` of the operator is a constant int32 parameter (a shape, paddings or a
// size) rather than float data.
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
};

// Checks an operator's inputs and parameters and works out its (single) output shape.
ShapeResult InferOutputShape(OpKind kind, const OpParams& params,
                             const std::vector<ShapeInput>& inputs);

// The most elements one tensor may have here (128 MiB of floats): a file asking for more is
// refused rather than allowed to exhaust memory.
constexpr int64_t kMaxTensorElements = int64_t{1} << 25;

// Number of elements of a shape (1 for a scalar); -1 when a dimension is negative or the count
// exceeds kMaxTensorElements.
int64_t ElementCount(const Shape& shape);

// "[1,2,3]".
std::string ShapeText(const Shape& shape);

// Padding before (top or left) for one spatial axis, as the format defines SAME padding.
int32_t PaddingBefore(Padding padding, int32_t inSize, int32_t outSize, int32_t stride,
                      int32_t filter, int32_t dilation);
// Output size along one spatial axis, or 0 or less when the window does not fit.
int32_t ConvOutputSize(Padding padding, int32_t inSize, int32_t stride, int32_t filter,
                       int32_t dilation);

}  // namespace TfLiteHost
