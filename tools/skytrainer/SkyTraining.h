#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/skytrainer/SkyNetwork.h"
#include "tools/skytrainer/SkyScenarios.h"

namespace KvarTools {

// The whole run of the sky tool: the training scenarios generated from one seed, their frames
// rendered and sampled, the network trained on them; and the held-out scenarios (another
// generator stream, never trained on) with the frames the quality test scores.
class SkyTraining {
public:
    static constexpr std::uint64_t kTrainingSeed = 5108;
    static constexpr std::uint64_t kHeldOutSeed = 0x484f4c444f5554ULL;

    struct Config {
        std::uint64_t seed = kTrainingSeed;
        int scenarios = 300;
        int framesPerScenario = 4;
        SkyNetwork::Options network = {};
    };
    // The configuration the reproduction test trains twice (a few seconds).
    static Config Reduced();

    // Generated training scenarios, their samples (rendered on `threads` threads; the samples
    // do not depend on it), and the network trained on them.
    static std::vector<SkyScenario> TrainingScenarios(const Config& config);
    static std::vector<SkySample> TrainingSet(const Config& config);
    static SkyNetwork Train(const Config& config, const std::function<void(int, double)>& progress = {});

    // Ten held-out rooms with six phone poses each; their frames keep those whose sky covers
    // 10 % to 90 % of the segmenter's view, so that every scored frame has sky and ground truth
    // of both kinds.
    static std::vector<SkyScenario> HeldOutScenarios();
    // The manifest of the held-out frames: [{scenario, t, width, height, labels}].
    static nlohmann::json Manifest(const std::vector<SkyScenario>& heldOut);
    // The label file's name of a held-out frame.
    static std::string LabelFile(const SkyScenario& scenario, const SkyFrame& frame);

    // FNV-1a 64 of a file's bytes, as the tests record model digests.
    static std::uint64_t Digest(const std::vector<std::uint8_t>& bytes);
};

}  // namespace KvarTools
