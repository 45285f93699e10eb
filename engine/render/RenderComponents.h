#pragma once

namespace Engine {

// Registers the render component types under the names scene and template files use:
// "Engine::Camera", "Engine::MeshFilter", "Engine::MeshRenderer",
// "Engine::SkinnedMeshRenderer" (short names "Camera", "MeshFilter", "MeshRenderer",
// "SkinnedMeshRenderer"). Call once at start-up, before scenes load; again is a no-op.
// Drawing each frame also needs SceneRenderer::Install(player).
void RegisterRenderComponents();

}  // namespace Engine
