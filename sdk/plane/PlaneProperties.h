#pragma once

#include <cstdint>

#include "sdk/wire/WireTypes.h"
#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"

// The records that configure plane detection behind the plane stream: the settings of one
// detection region, the list of regions and the detection interval.
namespace Vantrix::V0::Plane {

// clang-format off
using Wire::List;
using Wire::Ref;

// One plane-detection region: size and centre in pixels of the ToF picture, the detector's
// settings as they are.
KVAR_PROPERTY(AlgorithmConfigProperty, "kVantrixPlaneAlgorithmConfigKey",
    ((std::int32_t, width, "width", 0),
     (std::int32_t, height, "height", 0),
     (std::int32_t, posx, "posx", 0),
     (std::int32_t, posy, "posy", 0),
     (float, min_size, "min_size", 0.0f),
     (std::int32_t, interval, "interval", 0),
     (std::int32_t, ksize, "ksize", 0),
     (float, plane_threshold, "plane_threshold", 0.0f)));

// The list of regions (the managers keep at most 8); read with a 4,096-byte buffer.
KVAR_PROPERTY(AlgorithmConfigsProperty, "kVantrixPlaneAlgorithmConfigsKey",
    ((List<Ref<AlgorithmConfigProperty>>, configurations, "configurations", std::in_place)));

KVAR_PROPERTY(DetectIntervalProperty, "kVantrixPlaneDetectIntervalKey",
    ((std::int32_t, intervalFrames, "intervalFrames", 0)));

// The lookup table of the plane module (VantrixPlanesResolver), in table order.
using PlaneLookupTable = Wire::LookupTable<
    List<Ref<AlgorithmConfigProperty>>,
    AlgorithmConfigProperty,
    AlgorithmConfigsProperty,
    DetectIntervalProperty>;
// clang-format on

}  // namespace Vantrix::V0::Plane
