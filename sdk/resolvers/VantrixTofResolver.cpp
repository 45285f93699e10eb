/*
 * Constructs the ToF module's table from TofLookupTable; list and TableSize must change together,
 * or the build-time comparison with twenty fails.
 */
#include "sdk/resolvers/VantrixTofResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0 {

static_assert(Tof::TofLookupTable::Size == VantrixTofResolver::TableSize);

VantrixTofResolver::VantrixTofResolver() : ModuleResolver("VantrixTofResolver", TableSize) {
    Wire::AddEntries(table_, Tof::TofLookupTable{});
}

}  // namespace Vantrix::V0
