#pragma once

#include <cstdint>
#include <vector>

#include "sdk/core/ChannelData.h"

namespace Vantrix::V0::Tof {

// A channel of signed 16-bit samples, one per depth pixel, row by row (pixel (x, y) at
// x + width * y): the base of DepthData and ConfidenceData. Built from a copy of the channel's
// bytes (an odd last byte is dropped), so the frame may be released at once.
class SampleChannelData : public ChannelData {
public:
    const std::vector<std::int16_t>& Data() const { return data_; }
    std::vector<std::int16_t>& Data() { return data_; }
    // Keeps the array given.
    void Data(std::vector<std::int16_t> data) { data_ = std::move(data); }

protected:
    explicit SampleChannelData(const Quillbex::RawData& rawData);

private:
    std::vector<std::int16_t> data_;
};

}  // namespace Vantrix::V0::Tof
