#pragma once

#include "sdk/tof/SampleChannelData.h"

namespace Vantrix::V0::Tof {

// One frame of confidence, laid out like depth: a signed 16-bit value per depth pixel.
class ConfidenceData : public SampleChannelData {
public:
    explicit ConfidenceData(const Quillbex::RawData& rawData) : SampleChannelData(rawData) {}
};

}  // namespace Vantrix::V0::Tof
