#pragma once

#include <cstdint>
#include <vector>

#include "sdk/core/ChannelData.h"

namespace Vantrix::V0::Color {

class VantrixColorManager;

// One colour picture: a copy of all the bytes of the frame's picture channel (the NV21 header
// included), with the channel's raw data type ("NV21", "BGRA", "RGB", ...) and time stamp. The
// manager publishes it only after its pre-processors ran; from then on it is not changed, so
// any thread may read it.
class ColorData : public ChannelData {
public:
    // Copies the channel's bytes at once; the frame may be released afterwards.
    explicit ColorData(const Quillbex::RawData& rawData);

    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    friend class VantrixColorManager;
    // Within the colour module: the pre-processors' results replace the bytes.
    void Data(std::vector<std::uint8_t> data) { data_ = std::move(data); }
    std::vector<std::uint8_t>& MutableData() { return data_; }

    std::vector<std::uint8_t> data_;
};

}  // namespace Vantrix::V0::Color
