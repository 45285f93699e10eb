#pragma once

#include <cstdint>

#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"

// The record that configures mesh reconstruction behind the mesh stream.
namespace Vantrix::V0::Mesh {

// clang-format off
KVAR_PROPERTY(AlgorithmConfigProperty, "kVantrixMeshAlgorithmConfigKey",
    ((std::int32_t, meshReductionLevel, "meshReductionLevel", 0),
     (std::int32_t, resetTrianglePeriod, "resetTrianglePeriod", 0)));

// The lookup table of the mesh module (VantrixMeshResolver), in table order.
using MeshLookupTable = Wire::LookupTable<
    AlgorithmConfigProperty>;
// clang-format on

}  // namespace Vantrix::V0::Mesh
