#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "sdk/markrecog/MarkRecogTypes.h"
#include "tools/marktrainer/MarkShapes.h"

namespace KvarTools {

// One stroke to draw: its class (None for a scribble), its path in metres (hand coordinates:
// x right, y up, centred on the picture) and how fast and shakily the fingertip follows it.
struct MarkStroke {
    Vantrix::V0::MarkRecog::ChannelIds mark = Vantrix::V0::MarkRecog::ChannelIds::None;
    std::vector<MarkPoint> path;
    double speed = 0.2;   // metres per second
    double shake = 0.001; // metres, spread of the fingertip's tremble
    std::uint64_t seed = 1;
};

// A stroke's performance inside a scenario: when the pen pose draws it (s).
struct StrokeTiming {
    Vantrix::V0::MarkRecog::ChannelIds mark = Vantrix::V0::MarkRecog::ChannelIds::None;
    double start = 0, end = 0;
};

class MarkSamples {
public:
    // The network's output index of a class: the marks by value, no mark last.
    static int Label(Vantrix::V0::MarkRecog::ChannelIds mark);

    // Strokes from a generator state: `perMark` of each mark and `scribbles` others, in turn,
    // turned within +-maxRotationDeg and sized from minSize to maxSize of the picture's side.
    static std::vector<MarkStroke> Strokes(std::uint64_t seed, int perMark, int scribbles, double maxRotationDeg,
                                           double minSize, double maxSize);

    // The fingertip's position in every 1/30 s frame while it draws the stroke (hand
    // coordinates, at the rig's depth), tremble included.
    static std::vector<Engine::Vector3> Fingertip(const MarkStroke& stroke);

    // A scenario (the simulated device's format) in which a right hand in front of the phone
    // draws the strokes one after another around MarkRig::kDrawCentreY: an open palm moves to each start, turns into the
    // pointing pen pose, traces the path, and opens again for a second. `timings` receive
    // when each stroke is drawn. The paths are drawn turned back by the device's rotation
    // (degrees, as VantrixManager reports it; 270 for the portrait phone), so that the mark
    // camera's turn shows them upright.
    static nlohmann::json Scenario(const std::vector<MarkStroke>& strokes, const std::string& description,
                                   std::vector<StrokeTiming>& timings, int deviceRotationDeg);
};

}  // namespace KvarTools
