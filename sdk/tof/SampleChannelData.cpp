#include "sdk/tof/SampleChannelData.h"

#include <cstring>
#include <stdexcept>

namespace Vantrix::V0::Tof {

SampleChannelData::SampleChannelData(const Quillbex::RawData& rawData) : ChannelData(rawData) {
    const std::int32_t length = rawData.Length();
    if (length < 0) throw std::length_error("the channel reports a negative length");
    const std::size_t samples = static_cast<std::size_t>(length) / 2;
    if (samples == 0) return;
    const void* address = rawData.Address();
    if (!address) throw std::invalid_argument("the channel has bytes but no address");
    // One copy, the samples' bytes as they lie (little-endian int16), without zero-filling
    // the array first when the bytes are aligned for it.
    if (reinterpret_cast<std::uintptr_t>(address) % alignof(std::int16_t) == 0) {
        const auto* first = static_cast<const std::int16_t*>(address);
        data_.assign(first, first + samples);
    } else {
        data_.resize(samples);
        std::memcpy(data_.data(), address, samples * 2);
    }
}

}  // namespace Vantrix::V0::Tof
