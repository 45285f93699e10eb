/*
 * Unpacks a frame's bytes into planes, seven floats of 4 bytes each, so plane k starts at byte 28
 * * k.
 */
#include "sdk/plane/PlaneData.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Vantrix::V0::Plane {

PlaneData::PlaneData(const Quillbex::RawData& raw) : ChannelData(raw) {
    const std::vector<std::uint8_t> bytes = raw.ToArray();
    if (bytes.size() % 4 != 0)
        throw std::invalid_argument("a plane record of " + std::to_string(bytes.size()) +
                                    " bytes is no whole number of values");
    // Whole division drops an incomplete last plane: 8 values give one plane, 6 give none.
    const std::size_t planes = bytes.size() / 4 / 7;
    Data.resize(planes);
    for (std::size_t k = 0; k < planes; ++k) {
        float v[7];
        std::memcpy(v, bytes.data() + k * 28, sizeof(v));
        // Reversing the normal negates all three parts and turning y up negates y again, so y
        // keeps its sign.
        Data[k].normal = {-v[0], v[1], -v[2]};
        Data[k].center = {v[3] / 1000.0f, -v[4] / 1000.0f, v[5] / 1000.0f};
        Data[k].radius = v[6] / 1000.0f;
    }
}

}  // namespace Vantrix::V0::Plane
