/*
 * Wraps the shared dense classifier for the gesture task, fixing the number of scores and the
 * names and description that go into the model file.
 */
#include "tools/gesturetrainer/GestureTrainer.h"

namespace KvarTools {

GestureNetwork GestureNetwork::Train(const GestureDataset& data, const Options& o) {
    GestureNetwork net;
    // The output count comes from kOutputs, not from the options, so a caller can tune training
    // but can't change the score columns.
    net.net_ = DenseClassifier::Train(data, {.outputs = kOutputs,
                                             .hidden = o.hidden,
                                             .epochs = o.epochs,
                                             .batch = o.batch,
                                             .learningRate = o.learningRate,
                                             .seed = o.seed});
    return net;
}

std::vector<std::uint8_t> GestureNetwork::ModelBytes() const {
    return net_.ModelBytes({.description = "gesture network: 5 poses x 52 numbers to 25 gesture scores",
                            .input = "hand_poses",
                            .scores = "gesture_scores"});
}

}  // namespace KvarTools
