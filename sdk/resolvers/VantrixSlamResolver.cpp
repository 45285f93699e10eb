/*
 * Enters one enum and seven property records, eight types in all, into the SLAM table; TableSize
 * must equal that count.
 */
#include "sdk/resolvers/VantrixSlamResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/slam/SlamProperties.h"

namespace Vantrix::V0 {

static_assert(Slam::SlamLookupTable::Size == VantrixSlamResolver::TableSize);

VantrixSlamResolver::VantrixSlamResolver() : ModuleResolver("VantrixSlamResolver", TableSize) {
    Wire::AddEntries(table_, Slam::SlamLookupTable{});
}

}  // namespace Vantrix::V0
