#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/nettrainer/LabelledSet.h"

namespace KvarTools {

// A small classifier network and its training: inputs standardised (folded into the first
// layer), one hidden layer of ReLU units, softmax scores. Trained by mini-batch Adam on the
// class-balanced cross-entropy, single-threaded and in a fixed order, so that one seed gives
// the same weights, and the same model bytes, on every run.
class DenseClassifier {
public:
    struct Options {
        int outputs = 2;
        int hidden = 32;
        int epochs = 20;
        int batch = 64;
        float learningRate = 0.003f;
        std::uint64_t seed = 20;
    };

    static DenseClassifier Train(const LabelledSet& data, const Options& options);

    int Inputs() const { return dim_; }
    int Outputs() const { return outputs_; }
    // The scores of one input (the same arithmetic as the model file's).
    std::vector<float> Scores(const float* input) const;
    int Classify(const float* input) const;

    // Names of the model file's tensors and its description.
    struct Names {
        std::string description;
        std::string input;
        std::string scores;
    };
    // The model file (TensorFlow Lite, the NN runtime's format): FULLY_CONNECTED with ReLU,
    // FULLY_CONNECTED, SOFTMAX; input [1, inputs], output [1, outputs].
    std::vector<std::uint8_t> ModelBytes(const Names& names) const;

private:
    int dim_ = 0, hidden_ = 0, outputs_ = 0;
    std::vector<float> w1_, b1_, w2_, b2_;  // first layer already takes raw inputs
};

}  // namespace KvarTools
