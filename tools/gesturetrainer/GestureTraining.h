#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gesturetrainer/GestureSamples.h"
#include "tools/gesturetrainer/GestureTrainer.h"

namespace KvarTools {

// The whole run of the gesture tool: the training scenarios generated from one seed, the
// network trained on them, and the held-out scenarios (another generator stream, never
// trained on) that the quality test plays through the SDK.
class GestureTraining {
public:
    static constexpr std::uint64_t kTrainingSeed = 20;
    static constexpr std::uint64_t kHeldOutSeed = 0x4e4f545452414e45ULL;

    struct Config {
        std::uint64_t seed = kTrainingSeed;
        int variantsPerGesture = 30;
        GestureNetwork::Options network = {};
    };

    // Generated, labelled windows of the training scenarios.
    static GestureDataset TrainingSet(const Config& config);
    static GestureNetwork Train(const Config& config);

    // A held-out scenario file: its JSON, name and what it performs.
    struct HeldOut {
        std::string file;
        nlohmann::json scenario;
        std::vector<Performance> performances;
        bool left = false;
    };
    // Three variants of every gesture and one minute of ordinary movement ("no_gesture.json").
    static std::vector<HeldOut> HeldOutScenarios();
    // The manifest of the held-out files: [{file, gesture, start, end}] (the motion, s).
    static nlohmann::json Manifest(const std::vector<HeldOut>& scenarios);

    // Rows: the labelled windows' gestures, columns: the network's; printed as a table.
    static std::string ConfusionTable(const GestureNetwork& net, const std::vector<HeldOut>& scenarios);
};

}  // namespace KvarTools
