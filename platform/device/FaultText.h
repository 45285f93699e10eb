#pragma once

#include <string>

#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// A fault in words, for the logs of a run: "stall of the tof stream from 2 s for 3 s",
// "wrong size 320x240 of the color stream on frames 3, 4".
std::string DescribeFault(const Fault& fault);

}  // namespace kvar::device
