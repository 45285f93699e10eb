#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/wire/RecordMacros.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/GenericValues.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The framework's records of SLAM streams: grid maps, supported data, odometry.
namespace Quillbex {

using Vantrix::V0::Wire::List;
using Vantrix::V0::Wire::Ref;

enum class GridMapType : std::int32_t { Occupancy2D = 0, HeightMap = 1 };
KVAR_ENUM_TEXT(GridMapType, Occupancy2D, HeightMap)
enum class CoordinateSystem : std::int32_t { World = 0, Local = 1, Camera = 2 };
KVAR_ENUM_TEXT(CoordinateSystem, World, Local, Camera)

// clang-format off
// A grid sample of a SLAM channel; its cells travel first, under "grid_map".
KVAR_NESTED_RECORD(GridMapData,
    ((List<std::int32_t>, Data, "grid_map", std::in_place),
     (float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f)),
    static constexpr std::string_view DataType = "grid_map_data";
    std::string_view Type() const { return DataType; }
    // "grid_map_data(cx=1.5, cy=0)"; the cells are not shown.
    std::string ToString() const;);

// A pose sample. Its vector and quaternion have no codec, so a pose cannot travel as the
// resolver chain stands.
KVAR_NESTED_RECORD(PoseData,
    ((Ref<Vector3<float>>, Position, "position", std::make_shared<Vector3<float>>()),
     (Ref<Quaternion<float>>, Orientation, "orientation", std::make_shared<Quaternion<float>>())),
    static constexpr std::string_view DataType = "pose_data";
    std::string_view Type() const { return DataType; }
    // "pose_data(position=Vector3(0, 0, 0), orientation=Quaternion(0, 0, 0, 0))"
    std::string ToString() const;);

// PoseData's map under a key; its Type and text form stay PoseData's.
class InitialPoseProperty : public PoseData, public IBaseProperty {
public:
    static constexpr std::string_view ConstKey = "initial_pose_property";
    std::string_view Key() const override { return ConstKey; }
};
KVAR_RECORD_FORMATTER(InitialPoseProperty);

// A SLAM sample: a pose and a grid.
KVAR_NESTED_RECORD(SlamData,
    ((Ref<PoseData>, Pose, "pose", std::make_shared<PoseData>()),
     (Ref<GridMapData>, GridMap, "grid_map", std::make_shared<GridMapData>())),
    static constexpr std::string_view DataType = "slam_data";
    std::string_view Type() const { return DataType; }
    // "slam_data(pose_data(...), grid_map_data(...))"
    std::string ToString() const;);

// Height comes before width.
KVAR_PROPERTY(GridMapProperty, "grid_map_property",
    ((std::int32_t, Height, "height", 0),
     (std::int32_t, Width, "width", 0),
     (float, Distance, "distance_of_grid", 0.0f),
     (GridMapType, Type, "type", GridMapType::Occupancy2D)),
    // "grid_map_property(height=2, width=3, distance=0.5, type=HeightMap)"
    std::string ToString() const;);

KVAR_PROPERTY(SlamDataSupportedProperty, "slam_data_supported_property",
    ((bool, OdometorySupported, "odometory_supported", false),
     (bool, GridMapSupported, "gridmap_supported", false),
     (bool, PointCloudSupported, "pointcloud_supported", false)),
    // "slam_data_supported_property(odometory=True, gridmap=False, pointcloud=False)"
    std::string ToString() const;);

KVAR_PROPERTY(OdometryDataProperty, "odometry_data_property",
    ((::Quillbex::CoordinateSystem, CoordinateSystem, "coordinate_system",
      ::Quillbex::CoordinateSystem::World)),
    // "odometry_data_property(World)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
