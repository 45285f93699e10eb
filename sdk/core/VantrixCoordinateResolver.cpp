#include "sdk/core/VantrixCoordinateResolver.h"

#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/core/LookupTable.h"

namespace Vantrix::V0 {

static_assert(Coordinate::CoordinateLookupTable::Size == VantrixCoordinateResolver::TableSize);

VantrixCoordinateResolver::VantrixCoordinateResolver()
    : ModuleResolver("VantrixCoordinateResolver", TableSize) {
    Wire::AddEntries(table_, Coordinate::CoordinateLookupTable{});
}

}  // namespace Vantrix::V0
