#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gesturetrainer/GestureScripts.h"

namespace KvarTools {

// One network input the SDK builds while a scenario plays: the time of the newest row (s) and
// the 5 x 52 numbers.
struct GestureWindow {
    double t = 0;
    std::vector<float> input;
};

// Plays a scenario through the simulated phone's hand recogniser (the framework stand-in's,
// on the default ToF configuration at 30 frames per second), decodes each record as the SDK
// does, feeds the hand's ring buffer and builds the network input wherever the hand manager
// would estimate. What the network sees in training is thus what it sees in the app.
class GestureSamples {
public:
    // Throws std::runtime_error when the scenario does not load.
    static std::vector<GestureWindow> Run(const nlohmann::json& scenario, bool leftHand, int deviceAngle);

    // The label of a window for a scenario's performances: the gesture when the window ends at
    // the end of its motion (from 0.05 s before to 0.3 s after), Others when it holds no motion
    // of a gesture (ending before 0.1 s into it or 0.75 s after it), else -1 (not used).
    static int Label(double t, const std::vector<Performance>& performances);
};

}  // namespace KvarTools
