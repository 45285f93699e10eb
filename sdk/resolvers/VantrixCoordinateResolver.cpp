/*
 * Copies the coordinate module's compile-time type list into the inherited table during
 * construction, after a build-time check that it has fifteen entries.
 */
#include "sdk/resolvers/VantrixCoordinateResolver.h"

#include "sdk/coordinate/CoordinateProperties.h"
#include "sdk/wire/LookupTable.h"

namespace Vantrix::V0 {

static_assert(Coordinate::CoordinateLookupTable::Size == VantrixCoordinateResolver::TableSize);

VantrixCoordinateResolver::VantrixCoordinateResolver()
    : ModuleResolver("VantrixCoordinateResolver", TableSize) {
    Wire::AddEntries(table_, Coordinate::CoordinateLookupTable{});
}

}  // namespace Vantrix::V0
