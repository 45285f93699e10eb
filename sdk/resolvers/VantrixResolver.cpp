/*
 * Loads the nine core entries, whose list sits directly in Vantrix::V0, into the resolver's table
 * on construction.
 */
#include "sdk/resolvers/VantrixResolver.h"

#include "sdk/core/CoreProperties.h"
#include "sdk/wire/LookupTable.h"

namespace Vantrix::V0 {

static_assert(CoreLookupTable::Size == VantrixResolver::TableSize);

VantrixResolver::VantrixResolver() : ModuleResolver("VantrixResolver", TableSize) {
    Wire::AddEntries(table_, CoreLookupTable{});
}

}  // namespace Vantrix::V0
