/*
 * Fills the inherited table from PlaneLookupTable as the resolver is constructed; the build fails
 * unless that list has exactly four entries.
 */
#include "sdk/resolvers/VantrixPlanesResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/plane/PlaneProperties.h"

namespace Vantrix::V0 {

static_assert(Plane::PlaneLookupTable::Size == VantrixPlanesResolver::TableSize);

VantrixPlanesResolver::VantrixPlanesResolver()
    : ModuleResolver("VantrixPlanesResolver", TableSize) {
    Wire::AddEntries(table_, Plane::PlaneLookupTable{});
}

}  // namespace Vantrix::V0
