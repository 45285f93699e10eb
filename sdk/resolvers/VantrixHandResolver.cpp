/*
 * Builds the hand module's table from HandLookupTable; adding a type there also means raising
 * TableSize from eight.
 */
#include "sdk/resolvers/VantrixHandResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/hand/HandProperties.h"

namespace Vantrix::V0 {

static_assert(Hand::HandLookupTable::Size == VantrixHandResolver::TableSize);

VantrixHandResolver::VantrixHandResolver() : ModuleResolver("VantrixHandResolver", TableSize) {
    Wire::AddEntries(table_, Hand::HandLookupTable{});
}

}  // namespace Vantrix::V0
