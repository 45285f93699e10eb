#include "sdk/quillbex/SlamProperties.h"

namespace Quillbex {

std::string GridMapData::ToString() const {
    return RecordText::Format("{0}(cx={1}, cy={2})", Type(), cx, cy);
}

std::string PoseData::ToString() const {
    return RecordText::Format("{0}(position={1}, orientation={2})", Type(), Position, Orientation);
}

std::string SlamData::ToString() const {
    return RecordText::Format("{0}({1}, {2})", Type(), Pose, GridMap);
}

std::string GridMapProperty::ToString() const {
    return RecordText::Format("{0}(height={1}, width={2}, distance={3}, type={4})", Key(), Height,
                              Width, Distance, Type);
}

std::string SlamDataSupportedProperty::ToString() const {
    return RecordText::Format("{0}(odometory={1}, gridmap={2}, pointcloud={3})", Key(),
                              OdometorySupported, GridMapSupported, PointCloudSupported);
}

std::string OdometryDataProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), CoordinateSystem);
}

}  // namespace Quillbex
