#pragma once

#include <string>

#include "platform/device/ScenarioTypes.h"

// Scenarios built in code for the device tests and benchmark.
namespace kvar::device::testing {

// A bare room whose north wall (plain, no texture) stands `distance` metres in front of a phone
// that looks straight at it, 1.3 m above the floor.
Scenario WallScenario(double distance, uint64_t seed = 7);

// Path of a file of the source tree (assets, models).
std::string SourcePath(const std::string& relative);

}  // namespace kvar::device::testing
