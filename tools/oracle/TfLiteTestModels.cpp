#include "tools/oracle/TfLiteTestModels.h"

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
    return b.Constant(name, shape, TfLiteTestModels::Values(seed, Count(shape), -range, range));
}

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
    TfLiteModelBuilder b(name);
    int x = b.Input("input", inputShape);
    b.Output(layer(b, x));
    return {name, std::move(b), {TfLiteTestModels::Values(seed, Count(inputShape))}};
}

TfLiteTestModels::Entry ConvModel(const std::string& name, const Shape& in, const Shape& w,
                                  const OpParams& p, bool bias) {
    return OneLayer(name, in, 11, [&](TfLiteModelBuilder& b, int x) {
        int wt = Weights(b, "w", w, 12, 0.5f);
        int bt = bias ? Weights(b, "b", {w[0]}, 13, 0.5f) : -1;
        return b.Layer(OpKind::Conv2D, {x, wt, bt}, p, "out");
    });
}

TfLiteTestModels::Entry DepthwiseModel(const std::string& name, const Shape& in, int multiplier,
                                       int k, const OpParams& p) {
    return OneLayer(name, in, 21, [&](TfLiteModelBuilder& b, int x) {
        int channels = in[3] * multiplier;
        int wt = Weights(b, "w", {1, k, k, channels}, 22, 0.5f);
        int bt = Weights(b, "b", {channels}, 23, 0.5f);
        OpParams q = p;
        q.depthMultiplier = multiplier;
        return b.Layer(OpKind::DepthwiseConv2D, {x, wt, bt}, q, "out");
    });
}

TfLiteTestModels::Entry Unary(OpKind kind, const std::string& name, float range = 3.0f) {
    TfLiteTestModels::Entry e = OneLayer(name, {1, 5, 7, 3}, 31, [&](TfLiteModelBuilder& b, int x) {
        return b.Layer(kind, {x}, {}, "out");
    });
    for (float& v : e.inputs[0]) v *= range;
    return e;
}

TfLiteTestModels::Entry Binary(OpKind kind, const std::string& name, const Shape& a,
                               const Shape& c, Activation act) {
    TfLiteModelBuilder b(name);
    int x = b.Input("a", a);
    int y = b.Input("b", c);
    OpParams p;
    p.activation = act;
    b.Output(b.Layer(kind, {x, y}, p, "out"));
    return {name, std::move(b), {TfLiteTestModels::Values(41, Count(a), -2, 2),
                                 TfLiteTestModels::Values(42, Count(c), -2, 2)}};
}

TfLiteTestModels::Entry Pool(OpKind kind, const std::string& name, Padding padding, int filter,
                             int stride) {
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
        int depth = p.keepNumDims ? in.back() : static_cast<int>(Count(in)) / in[0];
        int wt = Weights(b, "w", {units, depth}, 72, 0.3f);
        int bt = Weights(b, "b", {units}, 73, 0.3f);
        return b.Layer(OpKind::FullyConnected, {x, wt, bt}, p, "out");
    });
}

}  // namespace

std::vector<float> TfLiteTestModels::Values(uint32_t seed, size_t count, float min, float max) {
    return TfLiteModelDescription::RandomValues(seed, count, min, max);
}

TfLiteTestModels::Entry TfLiteTestModels::ConvLogistic() {
    return OneLayer("conv1x1_logistic", {1, 256, 144, 3}, 1, [](TfLiteModelBuilder& b, int x) {
        int w = Weights(b, "w", {1, 1, 1, 3}, 2, 1.0f);
        int bias = Weights(b, "b", {1}, 3, 0.5f);
        int c = b.Layer(OpKind::Conv2D, {x, w, bias}, Conv(Padding::Same, 1, Activation::None),
                        "conv");
        return b.Layer(OpKind::Logistic, {c}, {}, "out");
    });
}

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

std::vector<TfLiteTestModels::Entry> TfLiteTestModels::Operators() {
    std::vector<Entry> all;
    all.push_back(ConvModel("conv_same_relu6", {1, 9, 8, 3}, {5, 3, 3, 3},
                            Conv(Padding::Same, 1, Activation::Relu6), true));
    all.push_back(ConvModel("conv_valid_stride2", {1, 9, 8, 3}, {9, 3, 3, 3},
                            Conv(Padding::Valid, 2, Activation::None), true));
    all.push_back(ConvModel("conv_same_stride2_5x5", {2, 11, 10, 4}, {16, 5, 5, 4},
                            Conv(Padding::Same, 2, Activation::Relu), true));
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
        p.beta = 0.5f;
        return b.Layer(OpKind::Softmax, {x}, p, "out");
    }));
    all.push_back(OneLayer("reshape", {1, 4, 6, 2}, 33, [](TfLiteModelBuilder& b, int x) {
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
                       std::move(b), std::move(inputs)});
    }
    all.push_back(Pool(OpKind::MaxPool2D, "max_pool_same_stride2", Padding::Same, 3, 2));
    all.push_back(Pool(OpKind::MaxPool2D, "max_pool_valid", Padding::Valid, 2, 2));
    all.push_back(Pool(OpKind::AveragePool2D, "average_pool_same", Padding::Same, 3, 2));
    all.push_back(Pool(OpKind::AveragePool2D, "average_pool_valid", Padding::Valid, 3, 1));
    all.push_back(Resize("resize_bilinear_up", 9, 7, false, false));
    all.push_back(Resize("resize_bilinear_align_corners", 9, 7, true, false));
    all.push_back(Resize("resize_bilinear_half_pixel", 9, 11, false, true));
    all.push_back(Resize("resize_bilinear_down", 3, 2, false, true));
    all.push_back(OneLayer("pad", {1, 3, 4, 2}, 34, [](TfLiteModelBuilder& b, int x) {
        int pads = b.ConstantInt32("paddings", {4, 2}, {0, 0, 1, 2, 2, 0, 0, 1});
        return b.Layer(OpKind::Pad, {x, pads}, {}, "out");
    }));
    return all;
}

}  // namespace KvarTools
