#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace KvarTools {

// One colour frame of a generated scenario: the scenario time (a phone keyframe) and the
// colour stream's size.
struct SkyFrame {
    double t = 0;
    int width = 1280;
    int height = 720;
};

// A generated scenario file and the frames the sky tool takes from it.
struct SkyScenario {
    std::string file;
    nlohmann::json scenario;
    std::vector<SkyFrame> frames;
};

// Rooms for the sky network: a box room of random size and surfaces with one to three windows
// (now and then a wall of glass), a sky of one of four times of day (clear, overcast, sunset,
// dusk) with random clouds and ground, lit dimmer than the sky as a camera exposing for the
// window sees it, some furniture, and phone keyframes one second apart,
// each looking toward a window from another place and roll (landscape or portrait). Frames
// alternate between the 1280 x 720 and 640 x 480 colour streams.
class SkyScenarios {
public:
    static SkyScenario Generate(std::uint64_t seed, const std::string& file, int frames);
};

}  // namespace KvarTools
