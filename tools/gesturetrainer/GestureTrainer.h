#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/nettrainer/DenseClassifier.h"
#include "tools/nettrainer/LabelledSet.h"

namespace KvarTools {

// Labelled network inputs: `dim` numbers per sample, one label (GestureIndex value) each.
using GestureDataset = LabelledSet;

// The gesture network: the tools' dense classifier (inputs standardised, one hidden layer of
// ReLU units) with 25 softmax scores, one per GestureIndex, trained with the same seed into the
// same bytes on every run.
class GestureNetwork {
public:
    static constexpr int kOutputs = 25;

    struct Options {
        int hidden = 32;
        int epochs = 20;
        int batch = 64;
        float learningRate = 0.003f;
        std::uint64_t seed = 20;
    };

    static GestureNetwork Train(const GestureDataset& data, const Options& options);

    // The scores of one input (the same arithmetic as the model file's).
    std::vector<float> Scores(const float* input) const { return net_.Scores(input); }
    int Classify(const float* input) const { return net_.Classify(input); }
    // The model file (TensorFlow Lite, the NN runtime's format): FULLY_CONNECTED with ReLU,
    // FULLY_CONNECTED, SOFTMAX; input [1, dim], output [1, 25].
    std::vector<std::uint8_t> ModelBytes() const;

private:
    DenseClassifier net_;
};

}  // namespace KvarTools
