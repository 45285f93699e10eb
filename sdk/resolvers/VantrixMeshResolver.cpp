/*
 * Puts the mesh module's single lookup entry into the table on construction, with list length and
 * TableSize compared at build time.
 */
#include "sdk/resolvers/VantrixMeshResolver.h"

#include "sdk/wire/LookupTable.h"
#include "sdk/mesh/MeshProperties.h"

namespace Vantrix::V0 {

static_assert(Mesh::MeshLookupTable::Size == VantrixMeshResolver::TableSize);

VantrixMeshResolver::VantrixMeshResolver() : ModuleResolver("VantrixMeshResolver", TableSize) {
    Wire::AddEntries(table_, Mesh::MeshLookupTable{});
}

}  // namespace Vantrix::V0
