/*
 * Builds the models that tests, benchmark and fuzz seeds share, each as an Entry of a name, a
 * builder, input arrays and, for custom operators, a reference builder. Weights and inputs come
 * from fixed seeds, so a model is the same whenever it is built. File-local helpers wrap one
 * operator each and mostly go through OneLayer; the larger networks chain layers by the tensor
 * indices the builder returns. An index of -1 stands for an omitted optional input. Input arrays
 * must follow the order of the Input calls.
 */
#include "tools/oracle/TfLiteTestModels.h"

#include <cmath>

#include "tools/modelbuilder/TfLiteModelDescription.h"

namespace KvarTools {

using TfLiteHost::Activation;
using TfLiteHost::OpKind;
using TfLiteHost::OpParams;
using TfLiteHost::Padding;
using TfLiteHost::Shape;

namespace {

size_t Count(const Shape& s) { return static_cast<size_t>(TfLiteHost::ElementCount(s)); }

// Adds a constant of random values; `seed` keeps every model's weights fixed.
int Weights(TfLiteModelBuilder& b, const std::string& name, const Shape& shape, uint32_t seed,
            float range) {
    // The values are spread evenly around zero, so range is the largest magnitude a weight can
    // have.
    return b.Constant(name, shape, TfLiteTestModels::Values(seed, Count(shape), -range, range));
}

// Square settings: one stride and one dilation serve both axes. The depthwise and transposed
// models use it too.
OpParams Conv(Padding padding, int stride, Activation act, int dilation = 1) {
    OpParams p;
    p.padding = padding;
    p.strideW = p.strideH = stride;
    p.dilationW = p.dilationH = dilation;
    p.activation = act;
    return p;
}

// A single-input model around one layer; `layer` adds it and returns the output tensor.
TfLiteTestModels::Entry OneLayer(const std::string& name, const Shape& inputShape, uint32_t seed,
                                 const std::function<int(TfLiteModelBuilder&, int)>& layer) {
    // The callback runs once, before the builder is moved into the entry, so it may capture its
    // caller's locals by reference. The input gets the default range of Values; callers that need
    // another range change the array afterwards.
    TfLiteModelBuilder b(name);
    int x = b.Input("input", inputShape);
    b.Output(layer(b, x));
    return {name, std::move(b), {TfLiteTestModels::Values(seed, Count(inputShape))}, {}};
}

TfLiteTestModels::Entry ConvModel(const std::string& name, const Shape& in, const Shape& w,
                                  const OpParams& p, bool bias) {
    return OneLayer(name, in, 11, [&](TfLiteModelBuilder& b, int x) {
        // Weights are laid out as [outputs, height, width, inputs], so the bias has w[0] values.
        // For example {5, 3, 3, 3} makes five output channels and takes five biases.
        int wt = Weights(b, "w", w, 12, 0.5f);
        int bt = bias ? Weights(b, "b", {w[0]}, 13, 0.5f) : -1;
        return b.Layer(OpKind::Conv2D, {x, wt, bt}, p, "out");
    });
}

TfLiteTestModels::Entry DepthwiseModel(const std::string& name, const Shape& in, int multiplier,
                                       int k, const OpParams& p) {
    return OneLayer(name, in, 21, [&](TfLiteModelBuilder& b, int x) {
        // The last axis of depthwise weights counts output channels: 3 input channels with a
        // multiplier of 2 give weights of {1, k, k, 6} and six biases.
        int channels = in[3] * multiplier;
        int wt = Weights(b, "w", {1, k, k, channels}, 22, 0.5f);
        int bt = Weights(b, "b", {channels}, 23, 0.5f);
        // The multiplier is set on a copy, so callers can describe the convolution without
        // repeating it in their parameters.
        OpParams q = p;
        q.depthMultiplier = multiplier;
        return b.Layer(OpKind::DepthwiseConv2D, {x, wt, bt}, q, "out");
    });
}

TfLiteTestModels::Entry Unary(OpKind kind, const std::string& name, float range = 3.0f) {
    TfLiteTestModels::Entry e = OneLayer(name, {1, 5, 7, 3}, 31, [&](TfLiteModelBuilder& b, int x) {
        return b.Layer(kind, {x}, {}, "out");
    });
    // Stretches the default inputs, which lie in [-1, 1). With a range of 8, relu6 sees values
    // below 0 and above 6, so both of its limits are exercised.
    for (float& v : e.inputs[0]) v *= range;
    return e;
}

TfLiteTestModels::Entry Binary(OpKind kind, const std::string& name, const Shape& a,
                               const Shape& c, Activation act) {
    // Both operands are model inputs rather than constants, so the entry carries two arrays, first
    // a and then b.
    TfLiteModelBuilder b(name);
    int x = b.Input("a", a);
    int y = b.Input("b", c);
    OpParams p;
    p.activation = act;
    b.Output(b.Layer(kind, {x, y}, p, "out"));
    return {name, std::move(b), {TfLiteTestModels::Values(41, Count(a), -2, 2),
                                 TfLiteTestModels::Values(42, Count(c), -2, 2)}, {}};
}

TfLiteTestModels::Entry Pool(OpKind kind, const std::string& name, Padding padding, int filter,
                             int stride) {
    // The 7x6 input makes SAME padding uneven. A filter of 3 with stride 2 gives 4x3 outputs; the
    // rows need 2 of padding, one on each side, while the columns need 1, which goes after the
    // last column.
    return OneLayer(name, {1, 7, 6, 3}, 51, [&](TfLiteModelBuilder& b, int x) {
        OpParams p;
        p.padding = padding;
        p.filterW = p.filterH = filter;
        p.strideW = p.strideH = stride;
        return b.Layer(kind, {x}, p, "out");
    });
}

TfLiteTestModels::Entry Resize(const std::string& name, int h, int w, bool align, bool half) {
    return OneLayer(name, {1, 4, 5, 2}, 61, [&](TfLiteModelBuilder& b, int x) {
        // The size constant is ordered height, width. The two flags choose how an output position
        // maps back to the input grid.
        int size = b.ConstantInt32("size", {2}, {h, w});
        OpParams p;
        p.alignCorners = align;
        p.halfPixelCenters = half;
        return b.Layer(OpKind::ResizeBilinear, {x, size}, p, "out");
    });
}

TfLiteTestModels::Entry Dense(const std::string& name, const Shape& in, int units,
                              const OpParams& p) {
    return OneLayer(name, in, 71, [&](TfLiteModelBuilder& b, int x) {
        // With keepNumDims the layer works on the last axis, so {1, 3, 4, 6} needs weights of
        // depth 6. Otherwise everything but the batch is flattened: {4, 10} has 40 elements in 4
        // rows, which gives a depth of 10.
        int depth = p.keepNumDims ? in.back() : static_cast<int>(Count(in)) / in[0];
        int wt = Weights(b, "w", {units, depth}, 72, 0.3f);
        int bt = Weights(b, "b", {units}, 73, 0.3f);
        return b.Layer(OpKind::FullyConnected, {x, wt, bt}, p, "out");
    });
}

// A float16 constant of random values behind DEQUANTIZE; returns the float32 tensor.
int HalfWeights(TfLiteModelBuilder& b, const std::string& name, const Shape& shape,
                uint32_t seed, float range) {
    int h = b.ConstantFloat16(name + "_fp16", shape,
                              TfLiteTestModels::Values(seed, Count(shape), -range, range));
    // The float32 result takes the plain name and the stored constant the _fp16 suffix, so a model
    // reads the same whichever way its weights are stored.
    return b.Layer(OpKind::Dequantize, {h}, {}, name);
}

// Random values with about `zeroShare` of the blocks of `block` consecutive values along the
// last axis set to zero, as pruned weights are.
std::vector<float> Pruned(uint32_t seed, size_t count, size_t block, float range,
                          float zeroShare) {
    std::vector<float> v = TfLiteTestModels::Values(seed, count, -range, range);
    // One pick decides a whole block: with blocks of 4, pick[0] governs values 0 to 3. The extra
    // element covers a last block that is not full. The picks use seed + 1, so a caller that wants
    // unrelated values next should skip that seed.
    std::vector<float> pick = TfLiteTestModels::Values(seed + 1, count / block + 1, 0.0f, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        if (pick[i / block] < zeroShare) v[i] = 0.0f;
    }
    return v;
}

// A sparse constant behind DENSIFY (and DEQUANTIZE when stored as float16).
int SparseWeights(TfLiteModelBuilder& b, const std::string& name, const Shape& shape,
                  const std::vector<float>& values,
                  const TfLiteModelBuilder::SparseLayout& layout, bool half) {
    using Type = TfLiteModelBuilder::TensorType;
    // The sparse constant is expanded first and, for float16, converted afterwards, so DENSIFY
    // works on the stored type. In both cases the tensor handed to the layer carries the plain
    // name.
    int s = b.SparseConstant(name + "_sparse", shape, values, layout,
                             half ? Type::Float16 : Type::Float32);
    int d = b.Layer(OpKind::Densify, {s}, {}, half ? name + "_dense16" : name);
    return half ? b.Layer(OpKind::Dequantize, {d}, {}, name) : d;
}

// DEPTH_TO_SPACE or SPACE_TO_DEPTH with one block size.
TfLiteTestModels::Entry Blocks(OpKind kind, const std::string& name, const Shape& in, int block) {
    return OneLayer(name, in, 39, [&](TfLiteModelBuilder& b, int x) {
        OpParams p;
        p.blockSize = block;
        return b.Layer(kind, {x}, p, "out");
    });
}

OpParams Reducer(bool keepDims) {
    OpParams p;
    p.keepDims = keepDims;
    return p;
}

// A model reading one input through a layer with int32 constant parameters.
TfLiteTestModels::Entry WithInts(const std::string& name, OpKind kind, const Shape& in,
                                 const std::vector<std::pair<Shape, std::vector<int32_t>>>& ints,
                                 const OpParams& p, bool intsFirst = false) {
    return OneLayer(name, in, 35, [&](TfLiteModelBuilder& b, int x) {
        std::vector<int> inputs;
        // The constants become p0, p1 and so on in the order given, and that order is the
        // operator's own input order. intsFirst puts them ahead of the data tensor instead.
        if (!intsFirst) inputs.push_back(x);
        for (size_t i = 0; i < ints.size(); ++i) {
            inputs.push_back(b.ConstantInt32("p" + std::to_string(i), ints[i].first,
                                             ints[i].second));
        }
        if (intsFirst) inputs.push_back(x);
        return b.Layer(kind, inputs, p, "out");
    });
}

// TRANSPOSE_CONV of the weights [O,H,W,I] over `x`, its output shape worked out as the
// custom operator does, with the bias as fourth input when given.
int BuiltinTransposeConv(TfLiteModelBuilder& b, int x, int w, int bias, const OpParams& p,
                         const std::string& name) {
    const Shape& in = b.ShapeOf(x);
    const Shape& wt = b.ShapeOf(w);
    // SAME multiplies the size by the stride, so 5 rows at stride 2 become 10. VALID adds the full
    // reach of the kernel: 3 rows at stride 2 with a kernel of 2 become (3 - 1) * 2 + 2 = 6.
    auto size = [&](int32_t n, int32_t stride, int32_t k) {
        return p.padding == Padding::Same ? n * stride : (n - 1) * stride + k;
    };
    int shape = b.ConstantInt32(name + "_shape", {4},
                                {in[0], size(in[1], p.strideH, wt[1]),
                                 size(in[2], p.strideW, wt[2]), wt[0]});
    // The builtin takes the output shape first and the data third, unlike the custom operator,
    // which takes data, weights and bias. A bias of -1 leaves the fourth input out.
    return b.Layer(OpKind::TransposeConv, {shape, w, x, bias}, p, name);
}

// The custom transposed convolution and, as the reference's model, the same as TRANSPOSE_CONV.
TfLiteTestModels::Entry TransposeBias(const std::string& name, const Shape& in, const Shape& w,
                                      const OpParams& p) {
    // Called once for each form. The seeds are the same both times, so the two models hold
    // identical weights and bias, and a difference in the results comes from the operator.
    auto build = [&](bool custom) {
        TfLiteModelBuilder b(name);
        int x = b.Input("input", in);
        int wt = Weights(b, "w", w, 25, 0.5f);
        int bias = Weights(b, "b", {w[0]}, 26, 0.5f);
        b.Output(custom ? b.Layer(OpKind::ConvTransposeBias, {x, wt, bias}, p, "out")
                        : BuiltinTransposeConv(b, x, wt, bias, p, "out"));
        return b;
    };
    TfLiteTestModels::Entry e{name, build(true), {TfLiteTestModels::Values(24, Count(in))}, {}};
    e.reference = build(false);
    return e;
}

}  // namespace

std::vector<float> TfLiteTestModels::Values(uint32_t seed, size_t count, float min, float max) {
    return TfLiteModelDescription::RandomValues(seed, count, min, max);
}

// The 1x1 kernel turns each pixel into a weighted sum of its three channels plus a bias, and the
// logistic maps that to a value between 0 and 1. The output keeps the picture size with one
// channel.
TfLiteTestModels::Entry TfLiteTestModels::ConvLogistic() {
    return OneLayer("conv1x1_logistic", {1, 256, 144, 3}, 1, [](TfLiteModelBuilder& b, int x) {
        int w = Weights(b, "w", {1, 1, 1, 3}, 2, 1.0f);
        int bias = Weights(b, "b", {1}, 3, 0.5f);
        int c = b.Layer(OpKind::Conv2D, {x, w, bias}, Conv(Padding::Same, 1, Activation::None),
                        "conv");
        return b.Layer(OpKind::Logistic, {c}, {}, "out");
    });
}

// SAME padding at stride 1 keeps 256x144 throughout while the channels go 3, 8, 8, 1. A pixel
// costs 216 + 576 + 8 = 800 multiplications, about 29.5 million for the picture, nearly three
// quarters of them in the second convolution.
TfLiteTestModels::Entry TfLiteTestModels::TwoConv() {
    return OneLayer("two_conv", {1, 256, 144, 3}, 4, [](TfLiteModelBuilder& b, int x) {
        int w1 = Weights(b, "w1", {8, 3, 3, 3}, 5, 0.4f);
        int b1 = Weights(b, "b1", {8}, 6, 0.2f);
        int w2 = Weights(b, "w2", {8, 3, 3, 8}, 7, 0.25f);
        int b2 = Weights(b, "b2", {8}, 8, 0.2f);
        int w3 = Weights(b, "w3", {1, 1, 1, 8}, 9, 0.5f);
        int b3 = Weights(b, "b3", {1}, 10, 0.2f);
        OpParams relu = Conv(Padding::Same, 1, Activation::Relu);
        int c1 = b.Layer(OpKind::Conv2D, {x, w1, b1}, relu, "conv1");
        int c2 = b.Layer(OpKind::Conv2D, {c1, w2, b2}, relu, "conv2");
        int c3 = b.Layer(OpKind::Conv2D, {c2, w3, b3}, Conv(Padding::Same, 1, Activation::None),
                         "conv3");
        return b.Layer(OpKind::Logistic, {c3}, {}, "out");
    });
}

// The same operator chain as the model file of DenseClassifier: a ReLU layer, a linear layer, then
// softmax. Weight shapes are [units, inputs], so w2 must have the 64 hidden units as its second
// size.
TfLiteTestModels::Entry TfLiteTestModels::Perceptron260() {
    return OneLayer("perceptron_260_64_25", {1, 260}, 81, [](TfLiteModelBuilder& b, int x) {
        int w1 = Weights(b, "w1", {64, 260}, 82, 0.15f);
        int b1 = Weights(b, "b1", {64}, 83, 0.1f);
        int w2 = Weights(b, "w2", {25, 64}, 84, 0.3f);
        int b2 = Weights(b, "b2", {25}, 85, 0.1f);
        OpParams relu;
        relu.activation = Activation::Relu;
        int h = b.Layer(OpKind::FullyConnected, {x, w1, b1}, relu, "hidden");
        int s = b.Layer(OpKind::FullyConnected, {h, w2, b2}, {}, "scores");
        return b.Layer(OpKind::Softmax, {s}, {}, "out");
    });
}

// A single linear layer whose raw scores are the output, with no softmax behind it.
TfLiteTestModels::Entry TfLiteTestModels::Perceptron784() {
    TfLiteTestModels::Entry e =
        OneLayer("perceptron_784_7", {1, 784}, 91, [](TfLiteModelBuilder& b, int x) {
            int w = Weights(b, "w", {7, 784}, 92, 0.05f);
            int bias = Weights(b, "b", {7}, 93, 0.1f);
            return b.Layer(OpKind::FullyConnected, {x, w, bias}, {}, "out");
        });
    for (float& v : e.inputs[0]) v = v * 0.5f + 0.5f;  // a picture: values in [0, 1)
    return e;
}

std::vector<TfLiteTestModels::Entry> TfLiteTestModels::Networks() {
    std::vector<Entry> all;
    all.push_back(ConvLogistic());
    all.push_back(TwoConv());
    all.push_back(Perceptron260());
    all.push_back(Perceptron784());
    return all;
}

// Small models that each centre on one operator or one variant of it. The oracle test and the seed
// writer use the entry name as a file name, so a new model needs a name of its own or it would
// overwrite another one's file.
std::vector<TfLiteTestModels::Entry> TfLiteTestModels::Operators() {
    std::vector<Entry> all;
    all.push_back(ConvModel("conv_same_relu6", {1, 9, 8, 3}, {5, 3, 3, 3},
                            Conv(Padding::Same, 1, Activation::Relu6), true));
    // VALID at stride 2 gives (9 - 3) / 2 + 1 = 4 rows and, rounded down, 3 columns. The last
    // input column is not covered by any kernel position.
    all.push_back(ConvModel("conv_valid_stride2", {1, 9, 8, 3}, {9, 3, 3, 3},
                            Conv(Padding::Valid, 2, Activation::None), true));
    // Two pictures in one batch, with uneven padding: 11x10 becomes 6x5, which takes 2 rows on
    // each side but 1 column before and 2 after.
    all.push_back(ConvModel("conv_same_stride2_5x5", {2, 11, 10, 4}, {16, 5, 5, 4},
                            Conv(Padding::Same, 2, Activation::Relu), true));
    // A dilation of 2 spreads the 3x3 kernel over 5x5 inputs, so SAME pads by 2 on each side.
    all.push_back(ConvModel("conv_dilated", {1, 12, 13, 2}, {3, 3, 3, 2},
                            Conv(Padding::Same, 1, Activation::ReluN1To1, 2), true));
    all.push_back(DepthwiseModel("depthwise_same", {1, 9, 10, 12}, 1, 3,
                                 Conv(Padding::Same, 1, Activation::Relu)));
    all.push_back(DepthwiseModel("depthwise_multiplier2_stride2", {1, 9, 10, 3}, 2, 3,
                                 Conv(Padding::Same, 2, Activation::None)));
    all.push_back(DepthwiseModel("depthwise_valid", {1, 8, 8, 5}, 1, 3,
                                 Conv(Padding::Valid, 1, Activation::Relu6)));
    OpParams relu;
    relu.activation = Activation::Relu;
    all.push_back(Dense("fully_connected_relu", {1, 20}, 13, relu));
    OpParams keep;
    keep.keepNumDims = true;
    all.push_back(Dense("fully_connected_keep_dims", {1, 3, 4, 6}, 5, keep));
    all.push_back(Dense("fully_connected_batch", {4, 10}, 3, {}));
    all.push_back(Binary(OpKind::Add, "add_same_shape", {1, 4, 5, 3}, {1, 4, 5, 3},
                         Activation::None));
    all.push_back(Binary(OpKind::Add, "add_broadcast_relu", {1, 4, 5, 3}, {3}, Activation::Relu));
    // Both operands are stretched here: {1, 4, 1, 3} and {1, 1, 5, 1} combine to {1, 4, 5, 3}.
    all.push_back(Binary(OpKind::Mul, "mul_broadcast", {1, 4, 1, 3}, {1, 1, 5, 1},
                         Activation::None));
    all.push_back(Binary(OpKind::Mul, "mul_scalar_relu6", {1, 4, 5, 3}, {1}, Activation::Relu6));
    all.push_back(Unary(OpKind::Relu, "relu"));
    all.push_back(Unary(OpKind::Relu6, "relu6", 8.0f));
    all.push_back(Unary(OpKind::Logistic, "logistic", 10.0f));
    all.push_back(Unary(OpKind::Tanh, "tanh", 4.0f));
    all.push_back(Unary(OpKind::Softmax, "softmax"));
    all.push_back(OneLayer("softmax_beta", {2, 10}, 32, [](TfLiteModelBuilder& b, int x) {
        OpParams p;
        // Softmax multiplies the scores by beta before the exponential, so 0.5 halves their
        // differences and flattens the result.
        p.beta = 0.5f;
        return b.Layer(OpKind::Softmax, {x}, p, "out");
    }));
    all.push_back(OneLayer("reshape", {1, 4, 6, 2}, 33, [](TfLiteModelBuilder& b, int x) {
        // The -1 is worked out from the rest: 48 elements over 1 * 12 leave 4. newShape repeats
        // the shape with that size already filled in.
        int shape = b.ConstantInt32("shape", {3}, {1, -1, 12});
        OpParams p;
        p.newShape = Shape{1, 4, 12};
        int r = b.Layer(OpKind::Reshape, {x, shape}, p, "reshaped");
        return b.Layer(OpKind::Relu, {r}, {}, "out");
    }));
    // Three inputs joined along the channels, then along the rows (a negative axis) with the
    // middle one computed by an operator.
    for (int axis : {3, -3}) {
        TfLiteModelBuilder b("concatenation");
        // The middle input differs from the others just along the joined axis. On axis 3 the
        // channels add up to 2 + 5 + 2 = 9; on axis -3, which is the rows, to 3 + 2 + 3 = 8.
        Shape middle = axis == 3 ? Shape{1, 3, 4, 5} : Shape{1, 2, 4, 2};
        int x = b.Input("a", {1, 3, 4, 2});
        int y = b.Layer(OpKind::Relu, {b.Input("b", middle)}, {}, "b_relu");
        int z = b.Input("c", {1, 3, 4, 2});
        OpParams p;
        p.axis = axis;
        b.Output(b.Layer(OpKind::Concatenation, {x, y, z}, p, "out"));
        std::vector<std::vector<float>> inputs{Values(100, 24), Values(101, Count(middle)),
                                               Values(102, 24)};
        all.push_back({axis == 3 ? "concatenation_channels" : "concatenation_rows",
                       std::move(b), std::move(inputs), {}});
    }
    all.push_back(Pool(OpKind::MaxPool2D, "max_pool_same_stride2", Padding::Same, 3, 2));
    all.push_back(Pool(OpKind::MaxPool2D, "max_pool_valid", Padding::Valid, 2, 2));
    all.push_back(Pool(OpKind::AveragePool2D, "average_pool_same", Padding::Same, 3, 2));
    all.push_back(Pool(OpKind::AveragePool2D, "average_pool_valid", Padding::Valid, 3, 1));
    all.push_back(Resize("resize_bilinear_up", 9, 7, false, false));
    // Aligning corners scales rows by (4 - 1) / (9 - 1), so the last output row reads input row 3
    // exactly. Without it the scale is 4 / 9 and row 8 reads position 3.56, beyond the last row.
    all.push_back(Resize("resize_bilinear_align_corners", 9, 7, true, false));
    all.push_back(Resize("resize_bilinear_half_pixel", 9, 11, false, true));
    all.push_back(Resize("resize_bilinear_down", 3, 2, false, true));
    all.push_back(OneLayer("pad", {1, 3, 4, 2}, 34, [](TfLiteModelBuilder& b, int x) {
        // One pair per axis, before and after: 1 and 2 rows, 2 and 0 columns, 0 and 1 channels.
        // {1, 3, 4, 2} grows to {1, 6, 6, 3}.
        int pads = b.ConstantInt32("paddings", {4, 2}, {0, 0, 1, 2, 2, 0, 0, 1});
        return b.Layer(OpKind::Pad, {x, pads}, {}, "out");
    }));

    // Binary operators with broadcasting and fused activations.
    all.push_back(Binary(OpKind::Sub, "sub_broadcast_relu", {1, 4, 5, 3}, {1, 1, 5, 3},
                         Activation::Relu));
    all.push_back(Binary(OpKind::Sub, "sub_scalar", {2, 3}, {1}, Activation::None));
    {
        Entry div = Binary(OpKind::Div, "div_broadcast", {1, 4, 5, 3}, {3}, Activation::None);
        for (float& v : div.inputs[1]) v = v >= 0 ? v + 0.5f : v - 0.5f;  // away from zero
        all.push_back(std::move(div));
    }
    all.push_back(Binary(OpKind::SquaredDifference, "squared_difference", {1, 4, 1, 3},
                         {1, 1, 5, 3}, Activation::None));
    all.push_back(Binary(OpKind::Maximum, "maximum_broadcast", {1, 4, 5, 3}, {1, 4, 5, 1},
                         Activation::None));
    all.push_back(Binary(OpKind::Minimum, "minimum_same", {2, 7}, {2, 7}, Activation::None));
    all.push_back(OneLayer("prelu_channels", {1, 4, 5, 3}, 36, [](TfLiteModelBuilder& b, int x) {
        // One slope per channel, shared by all rows and columns. Slopes of both signs occur, so
        // negative inputs can come out positive.
        int alpha = Weights(b, "alpha", {1, 1, 3}, 37, 0.5f);
        return b.Layer(OpKind::Prelu, {x, alpha}, {}, "out");
    }));

    // Element-wise functions.
    all.push_back(Unary(OpKind::Exp, "exp", 2.0f));
    all.push_back(Unary(OpKind::Neg, "neg"));
    all.push_back(Unary(OpKind::Abs, "abs"));
    all.push_back(Unary(OpKind::HardSwish, "hard_swish", 5.0f));
    for (OpKind kind : {OpKind::Sqrt, OpKind::Rsqrt}) {
        Entry e = Unary(kind, kind == OpKind::Sqrt ? "sqrt" : "rsqrt");
        // Both functions need positive inputs, and the offset bounds the reciprocal root at about
        // 3.17.
        for (float& v : e.inputs[0]) v = std::fabs(v) + 0.1f;
        all.push_back(std::move(e));
    }
    all.push_back(OneLayer("leaky_relu", {1, 5, 7, 3}, 38, [](TfLiteModelBuilder& b, int x) {
        OpParams p;
        p.alpha = 0.1f;
        return b.Layer(OpKind::LeakyRelu, {x}, p, "out");
    }));
    all.push_back(Unary(OpKind::L2Normalization, "l2_normalization"));

    // Reductions over constant axes, with and without kept dimensions.
    all.push_back(WithInts("mean_spatial_keep_dims", OpKind::Mean, {1, 5, 6, 4},
                           {{{2}, {1, 2}}}, Reducer(true)));
    // Averages rows and columns away, so {2, 5, 6, 4} becomes {2, 4}, with 30 values behind each
    // mean.
    all.push_back(WithInts("mean_spatial", OpKind::Mean, {2, 5, 6, 4}, {{{2}, {1, 2}}},
                           Reducer(false)));
    all.push_back(WithInts("mean_last_negative_axis", OpKind::Mean, {3, 7}, {{{1}, {-1}}},
                           Reducer(false)));
    // The reduced axes are not neighbours: each result adds 2 * 4 = 8 values and the kept
    // dimensions give {1, 3, 1}.
    all.push_back(WithInts("sum_axes_0_2", OpKind::Sum, {2, 3, 4}, {{{2}, {0, 2}}},
                           Reducer(true)));
    all.push_back(WithInts("reduce_max_channels", OpKind::ReduceMax, {1, 3, 4, 5},
                           {{{1}, {3}}}, Reducer(false)));

    // Data movement.
    all.push_back(Blocks(OpKind::DepthToSpace, "depth_to_space_2", {1, 3, 4, 8}, 2));
    // Each pixel's 18 channels turn into a 3x3 patch of 2 channels, so {2, 2, 2, 18} becomes {2,
    // 6, 6, 2}.
    all.push_back(Blocks(OpKind::DepthToSpace, "depth_to_space_3", {2, 2, 2, 18}, 3));
    all.push_back(WithInts("transpose_nhwc_to_nchw", OpKind::Transpose, {1, 3, 4, 5},
                           {{{4}, {0, 3, 1, 2}}}, {}));
    // Output axis i takes input axis perm[i], so {2, 3, 4} becomes {4, 2, 3}. A permutation of
    // three that is not its own inverse shows up a mapping applied the wrong way round.
    all.push_back(WithInts("transpose_3d", OpKind::Transpose, {2, 3, 4}, {{{3}, {2, 0, 1}}}, {}));
    {
        OpParams axis0;
        // The indices are out of order and repeat row 2, so the {4, 3} result cannot come from a
        // plain copy.
        all.push_back(WithInts("gather_rows", OpKind::Gather, {5, 3}, {{{4}, {4, 0, 2, 2}}},
                               axis0));
        OpParams axis3;
        axis3.axis = -1;
        // The axis counts from the end, and the 2x2 index shape replaces the channel axis: {1, 2,
        // 3, 6} becomes {1, 2, 3, 2, 2}.
        all.push_back(WithInts("gather_channels_2d_indices", OpKind::Gather, {1, 2, 3, 6},
                               {{{2, 2}, {5, 0, 1, 3}}}, axis3));
    }
    // Bit i of a mask speaks for axis i. A begin or end bit makes the slice ignore that bound and
    // run to the edge; a shrink bit takes the single element at begin and drops the axis.
    auto slice = [](int begin, int end, int shrink) {
        OpParams p;
        p.beginMask = begin;
        p.endMask = end;
        p.shrinkAxisMask = shrink;
        return p;
    };
    // The end is exclusive: rows 1, 3 and 5 and columns 0, 3 and 6 are taken, which gives {1, 3,
    // 3, 3}.
    all.push_back(WithInts("strided_slice_stride2", OpKind::StridedSlice, {1, 7, 8, 3},
                           {{{4}, {0, 1, 0, 0}}, {{4}, {1, 7, 8, 3}}, {{4}, {1, 2, 3, 1}}},
                           slice(0, 0, 0)));
    // Walks backwards, and the end stays exclusive. Rows run 5 to 1, columns are 4 and 2, channels
    // 3 to 1, so index 0 is left out of each and the result is {1, 5, 2, 3}.
    all.push_back(WithInts("strided_slice_negative", OpKind::StridedSlice, {1, 6, 5, 4},
                           {{{4}, {0, -1, 4, 3}}, {{4}, {1, 0, 0, 0}}, {{4}, {1, -1, -2, -1}}},
                           slice(0, 0, 0)));
    // Axis 0 would be empty from 1 to 0, but its begin and end bits are set, so both batches are
    // taken. Axis 2 ignores its begin. The result is {2, 3, 3, 2}.
    all.push_back(WithInts("strided_slice_masks", OpKind::StridedSlice, {2, 6, 5, 4},
                           {{{4}, {1, 2, 0, 1}}, {{4}, {0, 5, 3, 3}}, {{4}, {1, 1, 1, 1}}},
                           slice(0b0101, 0b0001, 0)));
    // Axes 0 and 3 are dropped, the latter at its last channel through the begin of -1. One row
    // and, through the masks, all five columns remain, giving {1, 5}.
    all.push_back(WithInts("strided_slice_shrink", OpKind::StridedSlice, {1, 6, 5, 4},
                           {{{4}, {0, 2, 0, -1}}, {{4}, {1, 3, 5, 0}}, {{4}, {1, 1, 1, 1}}},
                           slice(0b0100, 0b0100, 0b1001)));
    // The second list holds sizes, not ends. A size of -1 takes the rest of the axis, here rows 2
    // to 5, for a result of {1, 4, 3, 2}.
    all.push_back(WithInts("slice", OpKind::Slice, {2, 6, 5, 4},
                           {{{4}, {1, 2, 0, 1}}, {{4}, {1, -1, 3, 2}}}, {}));
    for (int axis : {3, -3}) {
        TfLiteModelBuilder b("split");
        int x = b.Input("input", {1, 6, 4, 6});
        int a = b.ConstantInt32("axis", {}, {axis});
        OpParams p;
        // The parts must divide the axis evenly: six channels into 2 parts of 3, or six rows into
        // 3 parts of 2.
        p.numSplits = axis == 3 ? 2 : 3;
        // SPLIT takes the axis as its first input, ahead of the data. Each part becomes an output
        // of the model, in order.
        for (int out : b.MultiLayer(OpKind::Split, {a, x}, p, "part")) b.Output(out);
        all.push_back({axis == 3 ? "split_channels_2" : "split_rows_3", std::move(b),
                       {Values(40, 144)}, {}});
    }
    all.push_back(OneLayer("squeeze", {1, 3, 1, 4}, 41, [](TfLiteModelBuilder& b, int x) {
        OpParams p;
        // Axis 0 also has size 1 but is not listed, so it stays: {1, 3, 1, 4} becomes {1, 3, 4}.
        p.squeezeDims = {2};
        int s = b.Layer(OpKind::Squeeze, {x}, p, "squeezed");
        return b.Layer(OpKind::Relu, {s}, {}, "out");
    }));
    auto resize = [](const std::string& name, int h, int w, bool align, bool half) {
        return OneLayer(name, {1, 4, 5, 2}, 62, [&](TfLiteModelBuilder& b, int x) {
            int size = b.ConstantInt32("size", {2}, {h, w});
            OpParams p;
            p.alignCorners = align;
            p.halfPixelCenters = half;
            return b.Layer(OpKind::ResizeNearestNeighbor, {x, size}, p, "out");
        });
    };
    all.push_back(resize("resize_nearest_up", 9, 7, false, false));
    all.push_back(resize("resize_nearest_align_corners", 9, 7, true, false));
    all.push_back(resize("resize_nearest_half_pixel", 8, 11, false, true));
    all.push_back(resize("resize_nearest_down", 3, 2, false, true));

    // The second group: padding with a value, shape changes, stacking, tiling and functions.
    all.push_back(WithInts("pad_v2_without_value", OpKind::PadV2, {1, 3, 4, 2},
                           {{{4, 2}, {0, 0, 2, 1, 0, 1, 1, 0}}}, {}));
    all.push_back(OneLayer("pad_v2_value", {1, 3, 4, 2}, 54, [](TfLiteModelBuilder& b, int x) {
        int pads = b.ConstantInt32("paddings", {4, 2}, {0, 0, 1, 1, 2, 0, 0, 0});
        // The scalar third input is the fill value. It differs from zero, so a result that ignores
        // it would not match.
        int value = b.Constant("value", {}, {-0.75f});
        return b.Layer(OpKind::PadV2, {x, pads, value}, {}, "out");
    }));
    all.push_back(Blocks(OpKind::SpaceToDepth, "space_to_depth_2", {1, 4, 6, 3}, 2));
    all.push_back(Blocks(OpKind::SpaceToDepth, "space_to_depth_3", {2, 6, 3, 2}, 3));
    // A negative axis counts in the output, which has one more axis than the input. -2 therefore
    // puts the new axis at position 2 and gives {2, 3, 1, 4}.
    all.push_back(WithInts("expand_dims_negative_axis", OpKind::ExpandDims, {2, 3, 4},
                           {{{1}, {-2}}}, {}));
    all.push_back(WithInts("tile", OpKind::Tile, {1, 2, 3, 2}, {{{4}, {2, 1, 3, 2}}}, {}));
    for (int axis : {0, 2, -1}) {
        TfLiteModelBuilder b("pack");
        std::vector<int> parts;
        std::vector<std::vector<float>> inputs;
        for (int i = 0; i < 3; ++i) {
            parts.push_back(b.Input("in" + std::to_string(i), {2, 3, 4}));
            inputs.push_back(Values(60 + i, 24));
        }
        OpParams p;
        p.valuesCount = 3;
        // The axis refers to the stacked result of rank 4: 0 gives {3, 2, 3, 4}, 2 gives {2, 3, 3,
        // 4} and -1 gives {2, 3, 4, 3}.
        p.axis = axis;
        b.Output(b.Layer(OpKind::Pack, parts, p, "out"));
        all.push_back({"pack_axis_" + std::to_string(axis), std::move(b), std::move(inputs), {}});
    }
    for (int axis : {1, -1}) {
        TfLiteModelBuilder b("unpack");
        int x = b.Input("input", {2, 3, 4});
        OpParams p;
        p.axis = axis;
        // num must equal the size of the removed axis: 3 parts of {2, 4} along axis 1, or 4 parts
        // of {2, 3} along the last.
        p.num = axis == 1 ? 3 : 4;
        for (int out : b.MultiLayer(OpKind::Unpack, {x}, p, "part")) b.Output(out);
        all.push_back({"unpack_axis_" + std::to_string(axis), std::move(b), {Values(63, 24)}, {}});
    }
    all.push_back(Unary(OpKind::Floor, "floor"));
    all.push_back(Unary(OpKind::Square, "square"));
    {
        Entry log = Unary(OpKind::Log, "log");
        // Keeps the argument of the logarithm at 0.05 or more, away from negative values and from
        // the pole at zero.
        for (float& v : log.inputs[0]) v = std::fabs(v) + 0.05f;
        all.push_back(std::move(log));
        Entry pow = Binary(OpKind::Pow, "pow_broadcast", {1, 4, 5, 3}, {3}, Activation::None);
        for (float& v : pow.inputs[0]) v = std::fabs(v) + 0.1f;  // real powers of positive bases
        all.push_back(std::move(pow));
    }
    all.push_back(Unary(OpKind::LogSoftmax, "log_softmax"));
    for (bool approximate : {false, true}) {
        all.push_back(OneLayer(approximate ? "gelu_tanh" : "gelu", {1, 5, 7, 3}, 64,
                               [&](TfLiteModelBuilder& b, int x) {
                                   OpParams p;
                                   p.approximate = approximate;
                                   return b.Layer(OpKind::Gelu, {x}, p, "out");
                               }));
    }

    // Transposed convolutions: builtin with and without bias, and the custom one checked
    // against the builtin.
    for (Padding padding : {Padding::Same, Padding::Valid}) {
        for (bool bias : {true, false}) {
            OpParams p = Conv(padding, 2, Activation::None);
            const std::string name = std::string("transpose_conv_") +
                                     (padding == Padding::Same ? "same" : "valid") +
                                     (bias ? "_bias" : "");
            all.push_back(OneLayer(name, {1, 4, 5, 3}, 27, [&](TfLiteModelBuilder& b, int x) {
                // Four output channels from three input channels. At stride 2 the 4x5 input grows
                // to 8x10 with SAME and to 9x11 with VALID.
                int w = Weights(b, "w", {4, 3, 3, 3}, 28, 0.5f);
                int bt = bias ? Weights(b, "b", {4}, 29, 0.5f) : -1;
                return BuiltinTransposeConv(b, x, w, bt, p, "out");
            }));
        }
    }
    // A 4x4 kernel at stride 2 overlaps its neighbours, so an output value sums several
    // contributions. The 2x2 kernel in the next model tiles the output without overlap.
    all.push_back(TransposeBias("conv_transpose_bias_same_4x4", {1, 5, 4, 6}, {3, 4, 4, 6},
                                Conv(Padding::Same, 2, Activation::None)));
    all.push_back(TransposeBias("conv_transpose_bias_valid_2x2", {1, 3, 4, 5}, {2, 2, 2, 5},
                                Conv(Padding::Valid, 2, Activation::None)));
    all.push_back(TransposeBias("conv_transpose_bias_same_stride1", {1, 4, 4, 2}, {3, 3, 3, 2},
                                Conv(Padding::Same, 1, Activation::None)));
    return all;
}

// Covers the ways constants are stored rather than operators: float16 behind DEQUANTIZE, and
// sparse tensors behind DENSIFY. The layers that use them receive dense float32 tensors in each
// case.
std::vector<TfLiteTestModels::Entry> TfLiteTestModels::StorageForms() {
    std::vector<Entry> all;
    // Float16 weights and bias of a convolution, and float16 values that need every range of
    // the format (subnormal, large, negative zero) through an addition.
    all.push_back(OneLayer("fp16_conv", {1, 6, 7, 3}, 42, [](TfLiteModelBuilder& b, int x) {
        int w = HalfWeights(b, "w", {4, 3, 3, 3}, 43, 0.5f);
        int bias = HalfWeights(b, "b", {4}, 44, 0.5f);
        return b.Layer(OpKind::Conv2D, {x, w, bias}, Conv(Padding::Same, 1, Activation::None),
                       "out");
    }));
    all.push_back(OneLayer("fp16_edge_values", {1, 8}, 45, [](TfLiteModelBuilder& b, int x) {
        // -65504 is the largest finite magnitude of the format, and 3.0e-7 is about five of its
        // smallest steps of 2^-24. 1000.5 fits exactly, as the spacing there is 0.5, while
        // 0.333333 has to be rounded.
        int h = b.ConstantFloat16("c_fp16", {8},
                                  {0.0f, -0.0f, 6.1e-5f, 3.0e-7f, -65504.0f, 1000.5f,
                                   0.333333f, -2.5f});
        int c = b.Layer(OpKind::Dequantize, {h}, {}, "c");
        return b.Layer(OpKind::Add, {x, c}, {}, "out");
    }));
    // Sparse weights: plain CSR over the inner axis, and 1x4 blocks with the rows dense.
    all.push_back(OneLayer("sparse_csr_fully_connected", {1, 20}, 46,
                           [](TfLiteModelBuilder& b, int x) {
                               // The flags go axis by axis: rows are stored dense and the columns
                               // within them sparse. About 70 percent of the 120 weights are zero.
                               TfLiteModelBuilder::SparseLayout csr{{}, {}, {false, true}};
                               int w = SparseWeights(b, "w", {6, 20},
                                                     Pruned(47, 120, 1, 0.5f, 0.7f), csr, false);
                               return b.Layer(OpKind::FullyConnected, {x, w, -1}, {}, "out");
                           }));
    all.push_back(OneLayer("sparse_blocks_fp16_fully_connected", {2, 16}, 48,
                           [](TfLiteModelBuilder& b, int x) {
                               // Axis 1 is cut into blocks of 4, which adds a third level: dense
                               // rows, sparse blocks, dense values inside a block. The block
                               // length given to Pruned must match, so that zeros fall on whole
                               // blocks; a row of 16 holds four of them.
                               TfLiteModelBuilder::SparseLayout blocks{{1}, {4}, {false, true, false}};
                               int w = SparseWeights(b, "w", {8, 16},
                                                     Pruned(49, 128, 4, 0.5f, 0.5f), blocks,
                                                     true);
                               int bias = HalfWeights(b, "b", {8}, 50, 0.2f);
                               return b.Layer(OpKind::FullyConnected, {x, w, bias}, {}, "out");
                           }));
    all.push_back(OneLayer("sparse_conv_both_axes", {1, 5, 5, 4}, 51,
                           [](TfLiteModelBuilder& b, int x) {
                               // The first and last axes are sparse with the two dense kernel axes
                               // between them, so a reader has to nest one compressed level inside
                               // another.
                               TfLiteModelBuilder::SparseLayout both{{}, {}, {true, false, false, true}};
                               int w = SparseWeights(b, "w", {3, 3, 3, 4},
                                                     Pruned(52, 108, 1, 0.5f, 0.6f), both, false);
                               int bias = Weights(b, "b", {3}, 53, 0.2f);
                               return b.Layer(OpKind::Conv2D, {x, w, bias},
                                              Conv(Padding::Valid, 1, Activation::None), "out");
                           }));
    return all;
}

// A stem convolution, then blocks of depthwise and pointwise convolutions with residual additions,
// then pooling and a classifier. For a size of 128 and 10 blocks the picture shrinks from 64x64
// after the stem to 8x8, while the channels grow from 16 to 128.
TfLiteTestModels::Entry TfLiteTestModels::MobileNetFp16(int size, int blocks) {
    TfLiteModelBuilder b("mobilenet-like, float16 weights");
    int x = b.Input("input", {1, size, size, 3});
    // Counted up for each constant. The calls sit in braced lists, which C++ evaluates from left
    // to right, so each tensor gets the same seed on every compiler; as plain function arguments
    // their order would be open.
    uint32_t seed = 200;
    // Shrinks the weights as more inputs feed one output, so that sums stay of similar size
    // through the network. A fan-in of 9 gives a range of 0.5, and 27 gives about 0.29.
    auto scale = [](int fanIn) { return 1.5f / std::sqrt(static_cast<float>(fanIn)); };
    int channels = 16;
    int y = b.Layer(OpKind::Conv2D,
                    {x, HalfWeights(b, "stem_w", {channels, 3, 3, 3}, seed++, scale(27)),
                     HalfWeights(b, "stem_b", {channels}, seed++, 0.1f)},
                    Conv(Padding::Same, 2, Activation::None), "stem");
    y = b.Layer(OpKind::HardSwish, {y}, {}, "stem_hswish");
    for (int i = 0; i < blocks; ++i) {
        const std::string n = "block" + std::to_string(i);
        // Blocks 1, 4, 7 and so on halve the picture; the others keep its size.
        const int stride = i % 3 == 1 ? 2 : 1;
        OpParams dw = Conv(Padding::Same, stride, Activation::Relu6);
        dw.depthMultiplier = 1;
        int d = b.Layer(OpKind::DepthwiseConv2D,
                        {y, HalfWeights(b, n + "_dw", {1, 3, 3, channels}, seed++, scale(9)),
                         HalfWeights(b, n + "_dwb", {channels}, seed++, 0.1f)},
                        dw, n + "_depthwise");
        // A halving block doubles the channels up to 128; a block at stride 1 must keep the count
        // for the addition below.
        const int out = stride == 2 ? std::min(channels * 2, 128) : channels;
        int p = b.Layer(OpKind::Conv2D,
                        {d, HalfWeights(b, n + "_pw", {out, 1, 1, channels}, seed++, scale(channels)),
                         HalfWeights(b, n + "_pwb", {out}, seed++, 0.1f)},
                        Conv(Padding::Same, 1, Activation::Relu6), n + "_pointwise");
        // The shortcut needs equal shapes on both sides, which holds at stride 1, where size and
        // channel count are unchanged. After a halving block the pointwise result goes on alone.
        y = stride == 1 ? b.Layer(OpKind::Add, {y, p}, {}, n + "_residual") : p;
        channels = out;
    }
    int axes = b.ConstantInt32("pool_axes", {2}, {1, 2});
    // Averaging over rows and columns without keeping them leaves {1, channels}, the flat input
    // the classifier layer expects for whatever picture size was asked.
    int pooled = b.Layer(OpKind::Mean, {y, axes}, Reducer(false), "pool");
    int logits = b.Layer(OpKind::FullyConnected,
                         {pooled, HalfWeights(b, "fc_w", {10, channels}, seed++, scale(channels)),
                          HalfWeights(b, "fc_b", {10}, seed++, 0.1f)},
                         {}, "logits");
    b.Output(b.Layer(OpKind::Softmax, {logits}, {}, "out"));
    std::vector<float> in = Values(199, static_cast<size_t>(size) * size * 3, 0.0f, 1.0f);
    return {"mobilenet_fp16", std::move(b), {std::move(in)}, {}};
}

// An encoder and decoder with one skip connection. The sizes go from 32x24 to 16x12x8 and 8x6x16,
// back up to 16x12x8 and 32x24x4, and end in a one-channel mask of the input's size.
TfLiteTestModels::Entry TfLiteTestModels::SegmenterFp16() {
    auto build = [](bool custom) {
        TfLiteModelBuilder b("segmenter, float16 weights");
        int x = b.Input("input", {1, 32, 24, 3});
        // The slopes are shaped {1, 1, ch}, so each channel has its own and all positions share
        // it.
        auto prelu = [&](int t, int ch, uint32_t seed, const std::string& name) {
            return b.Layer(OpKind::Prelu, {t, HalfWeights(b, name + "_alpha", {1, 1, ch}, seed, 0.3f)},
                           {}, name);
        };
        int e1 = b.Layer(OpKind::Conv2D,
                         {x, HalfWeights(b, "e1_w", {8, 3, 3, 3}, 301, 0.4f),
                          HalfWeights(b, "e1_b", {8}, 302, 0.1f)},
                         Conv(Padding::Same, 2, Activation::None), "e1");
        e1 = prelu(e1, 8, 303, "e1_prelu");
        int e2 = b.Layer(OpKind::Conv2D,
                         {e1, HalfWeights(b, "e2_w", {16, 3, 3, 8}, 304, 0.2f),
                          HalfWeights(b, "e2_b", {16}, 305, 0.1f)},
                         Conv(Padding::Same, 2, Activation::None), "e2");
        e2 = prelu(e2, 16, 306, "e2_prelu");
        auto up = [&](int t, const Shape& w, Padding padding, uint32_t seed, const std::string& name) {
            int wt = HalfWeights(b, name + "_w", w, seed, 0.2f);
            // Takes seed + 1 for the bias, so a call uses two seeds; the calls below are spaced
            // for that, with 307 and then 309.
            int bias = HalfWeights(b, name + "_b", {w[0]}, seed + 1, 0.1f);
            OpParams p = Conv(padding, 2, Activation::None);
            return custom ? b.Layer(OpKind::ConvTransposeBias, {t, wt, bias}, p, name)
                          : BuiltinTransposeConv(b, t, wt, bias, p, name);
        };
        int d1 = up(e2, {8, 4, 4, 16}, Padding::Same, 307, "d1");
        OpParams cat;
        cat.axis = 3;
        // Joining along the channels needs the rows and columns of d1 and e1 to agree. Both are
        // 16x12 with 8 channels, which makes the 16 inputs that the weights of d2 expect.
        int skip = b.Layer(OpKind::Concatenation, {d1, e1}, cat, "skip");
        int d2 = up(skip, {4, 2, 2, 16}, Padding::Valid, 309, "d2");
        int mask = b.Layer(OpKind::Conv2D,
                           {d2, HalfWeights(b, "mask_w", {1, 1, 1, 4}, 311, 0.5f),
                            HalfWeights(b, "mask_b", {1}, 312, 0.1f)},
                           Conv(Padding::Same, 1, Activation::None), "mask");
        b.Output(b.Layer(OpKind::Logistic, {mask}, {}, "out"));
        return b;
    };
    Entry e{"segmenter_fp16", build(true), {Values(300, 32 * 24 * 3, 0.0f, 1.0f)}, {}};
    // The seeds are fixed inside build, so the reference has the same weights and differs just in
    // its two upsampling layers.
    e.reference = build(false);
    return e;
}

TfLiteTestModels::Entry TfLiteTestModels::LandmarksSparse() {
    TfLiteModelBuilder b("landmarks, sparse float16 weights");
    int x = b.Input("input", {1, 16, 16, 4});
    int c = b.Layer(OpKind::Conv2D,
                    {x, HalfWeights(b, "c_w", {8, 3, 3, 4}, 401, 0.3f),
                     HalfWeights(b, "c_b", {8}, 402, 0.1f)},
                    Conv(Padding::Same, 2, Activation::Relu), "conv");
    // The stride of 2 turns 16x16 into 8x8 with 8 channels, and 8 * 8 * 8 = 512. A change of the
    // input size or of the channels must change this shape and the weights of fc1.
    int flat = b.Layer(OpKind::Reshape, {c, b.ConstantInt32("flat_shape", {2}, {1, 512})}, {},
                       "flat");
    // Each row of 512 weights holds 128 blocks of 4, of which about a quarter stay non-zero.
    TfLiteModelBuilder::SparseLayout blocks{{1}, {4}, {false, true, false}};
    OpParams relu;
    relu.activation = Activation::Relu;
    int h = b.Layer(OpKind::FullyConnected,
                    {flat, SparseWeights(b, "fc1_w", {32, 512}, Pruned(403, 32 * 512, 4, 0.1f, 0.75f),
                                         blocks, true),
                     HalfWeights(b, "fc1_b", {32}, 405, 0.1f)},
                    relu, "hidden");
    TfLiteModelBuilder::SparseLayout csr{{}, {}, {false, true}};
    int pts = b.Layer(OpKind::FullyConnected,
                      {h, SparseWeights(b, "fc2_w", {24, 32}, Pruned(406, 24 * 32, 1, 0.3f, 0.5f),
                                        csr, false),
                       -1},
                      {}, "points");
    OpParams split;
    split.numSplits = 2;
    // Halves the 24 values along axis 1 into two tensors of {1, 12}, which then take separate
    // paths to the two outputs.
    std::vector<int> parts =
        b.MultiLayer(OpKind::Split, {b.ConstantInt32("split_axis", {}, {1}), pts}, split, "part");
    // The column step of 3 picks values 0, 3, 6 and 9 of the first half, giving {1, 4}.
    int xs = b.Layer(OpKind::StridedSlice,
                     {parts[0], b.ConstantInt32("ss_begin", {2}, {0, 0}),
                      b.ConstantInt32("ss_end", {2}, {1, 12}),
                      b.ConstantInt32("ss_strides", {2}, {1, 3})},
                     {}, "xs");
    // Groups the second half as four vectors of three, so that the normalisation over the last
    // axis scales each vector to unit length.
    int vec = b.Layer(OpKind::Reshape, {parts[1], b.ConstantInt32("vec_shape", {3}, {1, 4, 3})},
                      {}, "vectors");
    // The order of these two calls is the order in which the runners return the outputs.
    b.Output(xs);
    b.Output(b.Layer(OpKind::L2Normalization, {vec}, {}, "directions"));
    return {"landmarks_sparse", std::move(b), {Values(400, 16 * 16 * 4, 0.0f, 1.0f)}, {}};
}

std::vector<TfLiteTestModels::Entry> TfLiteTestModels::FloatPipelines() {
    std::vector<Entry> all;
    // Takes the default size and block count, whereas the fuzz seed writer asks for a smaller
    // network of its own.
    all.push_back(MobileNetFp16());
    all.push_back(SegmenterFp16());
    all.push_back(LandmarksSparse());
    return all;
}

}  // namespace KvarTools
