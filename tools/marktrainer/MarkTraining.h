#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/marktrainer/MarkSamples.h"
#include "tools/nettrainer/DenseClassifier.h"
#include "tools/nettrainer/LabelledSet.h"

namespace KvarTools {

// The whole run of the mark tool: strokes of the six marks and scribbles generated from one
// seed, drawn through the hand brush's filter, the line renderer and the mark camera of the
// rig, turned into the grid exactly as ZvkRuntime::Exec makes it, and the network trained on
// them. Needs a booted player (the rig renders).
class MarkTraining {
public:
    static constexpr std::uint64_t kTrainingSeed = 108;
    static constexpr std::uint64_t kHeldOutSeed = 0x48454c444f555431ULL;

    struct Config {
        std::uint64_t seed = kTrainingSeed;
        int perMark = 400;
        int scribbles = 600;
        double maxRotationDeg = 20;
        double minSize = 0.2, maxSize = 1.0;  // of the picture's side
        DenseClassifier::Options network = {.outputs = 7, .hidden = 48, .epochs = 30, .batch = 64,
                                            .learningRate = 0.003f, .seed = 108};
    };

    static LabelledSet TrainingSet(const Config& config);
    static DenseClassifier Train(const Config& config);
    static std::vector<std::uint8_t> ModelBytes(const DenseClassifier& net);

    // Held-out strokes, from another generator stream than training's: `perMark` of each mark
    // and `scribbles`, turned up to +-15 degrees, a quarter to 95% of the picture.
    static std::vector<MarkStroke> HeldOut(int perMark, int scribbles);

    // The Draw scene's scenario (assets/Scenarios/draw_marks.json): the six marks one after
    // another, upright on the portrait phone, and when each is drawn.
    static nlohmann::json DrawScenario(std::vector<StrokeTiming>& timings);

    // Rows: the strokes' classes, columns: the network's, printed as a table.
    static std::string ConfusionTable(const std::vector<int>& truth, const std::vector<int>& predicted);
};

}  // namespace KvarTools
