/*
 * Builds a point cloud by copying a raw channel's bytes undecoded.
 */
#include "sdk/tof/PointCloudData.h"

namespace Vantrix::V0::Tof {

PointCloudData::PointCloudData(const Quillbex::RawData& rawData)
    : ChannelData(rawData), data_(rawData.ToArray()) {}

}  // namespace Vantrix::V0::Tof
