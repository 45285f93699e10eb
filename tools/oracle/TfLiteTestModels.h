#pragma once

#include <functional>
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
    };

    // 1x256x144x3 -> 1x1 conv -> logistic.
    static Entry ConvLogistic();
    // 1x256x144x3 -> 3x3 conv 8 + RELU -> 3x3 conv 8 + RELU -> 1x1 conv -> logistic.
    static Entry TwoConv();
    // 260 -> 64 (RELU) -> 25 -> softmax.
    static Entry Perceptron260();
    // 784 -> 7.
    static Entry Perceptron784();
    // The four above.
    static std::vector<Entry> Networks();
    // One small model per operator and option variant.
    static std::vector<Entry> Operators();

    // `count` values in [min, max) from `seed`.
    static std::vector<float> Values(uint32_t seed, size_t count, float min = -1.0f,
                                     float max = 1.0f);
};

}  // namespace KvarTools
