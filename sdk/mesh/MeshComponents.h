#pragma once

namespace Vantrix::V0::Mesh {

// Registers the mesh module's component types under their scene-file names.
void RegisterMeshComponents();

}  // namespace Vantrix::V0::Mesh
