#pragma once

#include <string_view>

namespace Quillbex {

// The names of the raw data types of channels, as RawData::Type reports them.
struct RawDataType {
    static constexpr std::string_view Meta = "meta_data";
    static constexpr std::string_view Image = "image_data";
    static constexpr std::string_view Depth = "depth_data";
    static constexpr std::string_view Confidence = "confidence_data";
    static constexpr std::string_view Acceleration = "acceleration_data";
    static constexpr std::string_view AngularVelocity = "angular_velocity_data";
    static constexpr std::string_view MagneticField = "magnetic_field_data";
    static constexpr std::string_view Rotation = "rotation_data";
    static constexpr std::string_view Pose = "pose_data";
    static constexpr std::string_view PointCloud = "point_cloud_data";
    static constexpr std::string_view GridMap = "grid_map_data";
    static constexpr std::string_view Slam = "slam_data";
};

}  // namespace Quillbex
