#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/hand/HandTypes.h"

namespace KvarTools {

// The gestures the network learns, scripted as hand motions in front of the phone. Each script
// is a few keyframes of the hand's wrist, finger direction, palm direction and named shape
// (the scenario's hand format, platform/device/README.md), in the phone's camera frame (x
// right, y down, z forward, metres), for a right hand held upright before the camera with the
// palm facing it. A variation stretches the timing, scales the hand and the motion, moves the
// start, mirrors everything for a left hand and turns it with the phone's roll.
//
// To add a gesture: write its motion in GestureScripts.cpp (a function adding keyframes from
// the rest pose through the motion back to a rest), list it in Gestures(), and train again.
struct Variation {
    double speed = 1;      // > 1: faster
    double size = 1;       // hand scale
    double amplitude = 1;  // motion scale
    double x = 0, y = 0.06, z = 0.46;  // wrist at rest
    bool left = false;
    double rollDeg = 0;    // the phone's roll about its viewing axis
    int deviceAngle = 0;   // device orientation code the SDK's ring buffer maps rows with
    std::uint64_t seed = 1;  // the recogniser's noise

    // A variation drawn from a generator state (advanced).
    static Variation Draw(std::uint64_t& state);
};

// One scripted performance inside a scenario: which gesture and when its motion runs (s).
struct Performance {
    Vantrix::V0::Hand::GestureIndex gesture = Vantrix::V0::Hand::GestureIndex::Others;
    double start = 0, end = 0;
};

class GestureScripts {
public:
    // The gestures scripted, Others last (ordinary hand movement that is none of them).
    static const std::vector<Vantrix::V0::Hand::GestureIndex>& Gestures();

    // A scenario (JSON, the device's format) holding `gestures` performed one after another
    // with rests between, and where each performance lies. Others stands for `othersSeconds`
    // of ordinary movement.
    static nlohmann::json Scenario(const std::vector<Vantrix::V0::Hand::GestureIndex>& gestures,
                                   const Variation& v, std::vector<Performance>& performances,
                                   double othersSeconds = 3.0);

    // Random uniform number in [0, 1) from a generator state (advanced); the one generator of
    // the tool, so that a seed gives the same scripts, samples and weights everywhere.
    static double Uniform(std::uint64_t& state);
};

}  // namespace KvarTools
