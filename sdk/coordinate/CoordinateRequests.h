#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/coordinate/CoordinateProperties.h"

// The caller-side conversion requests of the coordinate manager: what a caller fills and
// reads. None travels on the wire; each names the key of its wire record (the record of the
// same name with the suffix Internal) in its static Key. Camera points are in metres with y up
// (the framework's records carry millimetres with y down). The picture requests carry a depth
// frame of signed 16-bit samples, row by row, and receive the manager's result array, which the
// next request of the same kind overwrites.
namespace Vantrix::V0::Coordinate {

// The result arrays are handed to the framework by address: their elements must have the
// framework's layout (two int32, or three float32, no padding).
static_assert(sizeof(ColorPointProperty) == 8 && std::is_standard_layout_v<ColorPointProperty>);
static_assert(sizeof(DepthPointProperty) == 8 && std::is_standard_layout_v<DepthPointProperty>);
static_assert(sizeof(CameraPointProperty) == 12 && std::is_standard_layout_v<CameraPointProperty>);

struct CameraPointToColorPointProperty {
    static constexpr std::string_view Key = CameraPointToColorPointPropertyInternal::ConstKey;
    CameraPointProperty cameraPoint;
    ColorPointProperty colorPoint;
};

struct CameraPointToDepthPointProperty {
    static constexpr std::string_view Key = CameraPointToDepthPointPropertyInternal::ConstKey;
    CameraPointProperty cameraPoint;
    DepthPointProperty depthPoint;
};

struct DepthPointToCameraPointProperty {
    static constexpr std::string_view Key = DepthPointToCameraPointPropertyInternal::ConstKey;
    std::int16_t depth = 0;
    DepthPointProperty depthPoint;
    CameraPointProperty cameraPoint;
};

struct DepthPointToColorPointProperty {
    static constexpr std::string_view Key = DepthPointToColorPointPropertyInternal::ConstKey;
    std::int16_t depth = 0;
    DepthPointProperty depthPoint;
    ColorPointProperty colorPoint;
};

// One colour pixel per depth pixel.
struct DepthToColorProperty {
    static constexpr std::string_view Key = DepthToColorPropertyInternal::ConstKey;
    std::vector<std::int16_t> depthFrame;
    std::shared_ptr<std::vector<ColorPointProperty>> colorPoints = std::make_shared<std::vector<ColorPointProperty>>();
};

// One camera point per depth pixel.
struct DepthToCameraProperty {
    static constexpr std::string_view Key = DepthToCameraPropertyInternal::ConstKey;
    std::vector<std::int16_t> depthFrame;
    std::shared_ptr<std::vector<CameraPointProperty>> cameraPoints = std::make_shared<std::vector<CameraPointProperty>>();
};

// One depth pixel per colour pixel; (-1, -1) where no depth pixel maps.
struct ColorToDepthProperty {
    static constexpr std::string_view Key = ColorToDepthPropertyInternal::ConstKey;
    std::vector<std::int16_t> depthFrame;
    std::shared_ptr<std::vector<DepthPointProperty>> depthPoints = std::make_shared<std::vector<DepthPointProperty>>();
};

// One camera point per colour pixel.
struct ColorToCameraProperty {
    static constexpr std::string_view Key = ColorToCameraPropertyInternal::ConstKey;
    std::vector<std::int16_t> depthFrame;
    std::shared_ptr<std::vector<CameraPointProperty>> cameraPoints = std::make_shared<std::vector<CameraPointProperty>>();
};

}  // namespace Vantrix::V0::Coordinate
