#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KvarTools {

// Labelled network inputs: `dim` numbers per sample, one label (GestureIndex value) each.
struct GestureDataset {
    int dim = 0;
    std::vector<float> x;
    std::vector<int> y;
    std::size_t Size() const { return y.size(); }
    void Add(const std::vector<float>& input, int label);
};

// The gesture network and its training: inputs standardised (folded into the first layer),
// one hidden layer of ReLU units, 25 softmax scores. Trained by mini-batch Adam on the
// class-balanced cross-entropy, single-threaded and in a fixed order, so that one seed gives
// the same weights, and the same model bytes, on every run.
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
    std::vector<float> Scores(const float* input) const;
    int Classify(const float* input) const;
    // The model file (TensorFlow Lite, the NN runtime's format): FULLY_CONNECTED with ReLU,
    // FULLY_CONNECTED, SOFTMAX; input [1, dim], output [1, 25].
    std::vector<std::uint8_t> ModelBytes() const;

private:
    int dim_ = 0, hidden_ = 0;
    std::vector<float> w1_, b1_, w2_, b2_;  // first layer already takes raw inputs
};

}  // namespace KvarTools
