#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/core/RecordMacros.h"
#include "sdk/core/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"

// The framework's records of SLAM streams: grid maps, supported data, odometry.
namespace Quillbex {

using Vantrix::V0::Wire::List;

enum class GridMapType : std::int32_t { Occupancy2D = 0, HeightMap = 1 };
enum class CoordinateSystem : std::int32_t { World = 0, Local = 1, Camera = 2 };

// clang-format off
// A grid sample of a SLAM channel; its cells travel first, under "grid_map".
KVAR_NESTED_RECORD(GridMapData,
    ((List<std::int32_t>, Data, "grid_map", std::in_place),
     (float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f)),
    static constexpr std::string_view DataType = "grid_map_data";
    std::string_view Type() const { return DataType; });

// Height comes before width.
KVAR_PROPERTY(GridMapProperty, "grid_map_property",
    ((std::int32_t, Height, "height", 0),
     (std::int32_t, Width, "width", 0),
     (float, Distance, "distance_of_grid", 0.0f),
     (GridMapType, Type, "type", GridMapType::Occupancy2D)));

KVAR_PROPERTY(SlamDataSupportedProperty, "slam_data_supported_property",
    ((bool, OdometorySupported, "odometory_supported", false),
     (bool, GridMapSupported, "gridmap_supported", false),
     (bool, PointCloudSupported, "pointcloud_supported", false)));

KVAR_PROPERTY(OdometryDataProperty, "odometry_data_property",
    ((::Quillbex::CoordinateSystem, CoordinateSystem, "coordinate_system",
      ::Quillbex::CoordinateSystem::World)));
// clang-format on

}  // namespace Quillbex
