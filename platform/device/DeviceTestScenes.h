#pragma once

#include <string>

#include "platform/device/ScenarioTypes.h"

// Scenarios built in code for the device tests and benchmark.
namespace kvar::device::testing {

// A bare room whose north wall (plain, no texture) stands `distance` metres in front of a phone
// that looks straight at it; the room is wide, high and deep enough that the whole view of every
// configuration ends on that wall.
Scenario WallScenario(double distance, uint64_t seed = 7);

// A phone keyframe at time `t`: at `from`, looking at `at`, held upright (no roll).
PhoneKeyframe Looking(double t, const Vec3& from, const Vec3& at);

// Path of a file of the source tree (assets, models).
std::string SourcePath(const std::string& relative);

}  // namespace kvar::device::testing
