#pragma once

#include <cstdint>
#include <string>

#include "sdk/quillbex/RawData.h"

namespace Vantrix::V0 {

// Base of the per-frame data objects (depth, confidence, point cloud, colour, hand, mesh,
// plane, SLAM), built from the raw data of one frame channel.
class ChannelData {
public:
    virtual ~ChannelData() = default;

    // The channel's raw data type ("depth_data", ...); empty when the framework gave none.
    const std::string& Type() const { return type_; }
    // The channel's time stamp in nanoseconds, as the framework delivers it.
    std::uint64_t Timestamp() const { return timestamp_; }

protected:
    static constexpr std::int32_t RawDataHeaderSize = 16;

    explicit ChannelData(const Quillbex::RawData& rawData)
        : type_(rawData.Type().value_or(std::string())), timestamp_(rawData.Timestamp()) {}
    // Data objects reused for a new frame refill the time stamp.
    void Timestamp(std::uint64_t value) { timestamp_ = value; }

private:
    std::string type_;
    std::uint64_t timestamp_ = 0;
};

}  // namespace Vantrix::V0
