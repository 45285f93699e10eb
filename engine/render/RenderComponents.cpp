/*
 * Ties four component types to the strings that scene and template files use for them, so changing
 * a string here stops existing files that contain it from finding their component.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Engine::Camera");
    ComponentRegistry::Register<MeshFilter>("Engine::MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("Engine::MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("Engine::SkinnedMeshRenderer");
}

}  // namespace Engine
