/*
 * Enters the sixteen types of ColorLookupTable into the resolver's table on construction; a length
 * other than TableSize stops the build.
 */
#include "sdk/resolvers/VantrixColorResolver.h"

#include "sdk/color/ColorProperties.h"
#include "sdk/wire/LookupTable.h"

namespace Vantrix::V0 {

static_assert(Color::ColorLookupTable::Size == VantrixColorResolver::TableSize);

VantrixColorResolver::VantrixColorResolver() : ModuleResolver("VantrixColorResolver", TableSize) {
    Wire::AddEntries(table_, Color::ColorLookupTable{});
}

}  // namespace Vantrix::V0
