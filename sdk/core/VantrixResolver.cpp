/*
 * Fills the resolver's table from the core lookup table; the build stops if the two sizes differ.
 */
#include "sdk/core/VantrixResolver.h"

#include "sdk/core/CoreProperties.h"
#include "sdk/core/LookupTable.h"

namespace Vantrix::V0 {

static_assert(CoreLookupTable::Size == VantrixResolver::TableSize);

VantrixResolver::VantrixResolver() : ModuleResolver("VantrixResolver", TableSize) {
    Wire::AddEntries(table_, CoreLookupTable{});
}

}  // namespace Vantrix::V0
