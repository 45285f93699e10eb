#pragma once

#include "sdk/tof/SampleChannelData.h"

namespace Vantrix::V0::Tof {

// One frame of depth: a signed 16-bit sample per pixel of the current camera configuration,
// in the framework's unit (millimetres on the simulated phone), 0 where there is no return.
class DepthData : public SampleChannelData {
public:
    explicit DepthData(const Quillbex::RawData& rawData) : SampleChannelData(rawData) {}
};

}  // namespace Vantrix::V0::Tof
