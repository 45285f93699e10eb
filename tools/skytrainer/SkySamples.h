#pragma once

#include <cstdint>
#include <vector>

#include "tools/skytrainer/SkyScenarios.h"

namespace KvarTools {

// One network sample: the segmenter's input of a frame as bytes (the network's orientation,
// 256 rows x 144 columns x 3 channels, interleaved; value = byte / 255) and the sky's ground
// truth at the same pixels (1 sky, 0 not).
struct SkySample {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> label;
    // Share of sky pixels.
    double SkyShare() const;
};

// Renders the frames of a scenario on the simulated phone (RGB colour frames and the sky's
// ground truth) and samples them as the segmenter does.
class SkySamples {
public:
    struct Frame {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;  // the colour frame
        std::vector<std::uint8_t> sky;  // its sky labels, one byte a pixel
    };
    // Throws std::runtime_error when the scenario does not load.
    static std::vector<Frame> Render(const SkyScenario& scenario);
    static SkySample Sample(const Frame& frame);
};

}  // namespace KvarTools
