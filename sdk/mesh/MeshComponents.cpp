/*
 * Enters the stream manager and the mesh view in the engine's registry under fixed strings, which
 * renaming a class would not change.
 */
#include "sdk/mesh/MeshComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/mesh/DynamicMesh.h"
#include "sdk/mesh/VantrixMeshManager.h"

namespace Vantrix::V0::Mesh {

void RegisterMeshComponents() {
    Engine::ComponentRegistry::Register<VantrixMeshManager>("Vantrix::V0::Mesh::VantrixMeshManager");
    Engine::ComponentRegistry::Register<DynamicMesh>("Vantrix::V0::Mesh::DynamicMesh");
}

}  // namespace Vantrix::V0::Mesh
