#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/core/ChannelData.h"

namespace Vantrix::V0::Tof {

// One frame of 3D points: the channel's bytes unchanged. Layout "point_cloud_xyz16u": 6 bytes
// per point from byte 0 (x, y, z as little-endian int16 millimetres); a tail shorter than a
// point is not one.
class PointCloudData : public ChannelData {
public:
    static constexpr const char* DefaultFormat = "point_cloud_xyz16u";

    // Copies the channel's bytes; the frame may be released at once.
    explicit PointCloudData(const Quillbex::RawData& rawData);

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::vector<std::uint8_t>& Data() { return data_; }
    void Data(std::vector<std::uint8_t> data) { data_ = std::move(data); }
    const std::string& Format() const { return format_; }
    void Format(std::string format) { format_ = std::move(format); }
    // Whole points in Data.
    std::size_t PointCount() const { return data_.size() / 6; }

private:
    std::vector<std::uint8_t> data_;
    std::string format_ = DefaultFormat;
};

}  // namespace Vantrix::V0::Tof
