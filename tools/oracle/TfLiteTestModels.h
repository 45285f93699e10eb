#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace KvarTools {

// Small models with fixed random weights that exercise the interpreter: the network shapes the
// system runs and one model per operator variant. Shared by the reference comparison tests and
// the benchmark.
class TfLiteTestModels {
public:
    struct Entry {
        std::string name;                 // also the file name stem
        TfLiteModelBuilder builder;
        std::vector<std::vector<float>> inputs;  // one array per model input
        // What the reference runs instead, for a custom operator it does not have: the same
        // computation from builtin operators.
        std::optional<TfLiteModelBuilder> reference;
    };

    // 1x256x144x3 -> 1x1 conv -> logistic.
    static Entry ConvLogistic();
    // 1x256x144x3 -> 3x3 conv 8 + RELU -> 3x3 conv 8 + RELU -> 1x1 conv -> logistic.
    static Entry TwoConv();
    // 260 -> 64 (RELU) -> 25 -> softmax.
    static Entry Perceptron260();
    // 784 -> 7.
    static Entry Perceptron784();
    // A MobileNet-like classifier of 1xSxSx3 whose weights are all float16 behind DEQUANTIZE:
    // a strided 3x3 convolution with HARD_SWISH, `blocks` depthwise-separable blocks (RELU6),
    // a global MEAN, a dense layer and SOFTMAX.
    static Entry MobileNetFp16(int size = 96, int blocks = 10);
    // A segmentation network as published ones are built: float16 weights, an encoder of
    // strided convolutions with PRELU, a decoder of custom transposed convolutions with bias,
    // a skip connection and a logistic mask.
    static Entry SegmenterFp16();
    // A landmark regressor: sparse (block-compressed) float16 dense weights behind DENSIFY and
    // DEQUANTIZE, slicing, splitting and L2 normalisation of the outputs.
    static Entry LandmarksSparse();
    // The networks above (ConvLogistic .. Perceptron784).
    static std::vector<Entry> Networks();
    // The published-model shapes: the three models before Networks().
    static std::vector<Entry> FloatPipelines();
    // One small model per operator and option variant.
    static std::vector<Entry> Operators();
    // One small model per storage form: float16 constants, sparse constants (CSR and blocks).
    static std::vector<Entry> StorageForms();

    // `count` values in [min, max) from `seed`.
    static std::vector<float> Values(uint32_t seed, size_t count, float min = -1.0f,
                                     float max = 1.0f);
};

}  // namespace KvarTools
