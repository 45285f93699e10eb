/*
 * Ties the two strip-drawing component classes to the string names by which the component registry
 * knows them.
 */
#include "engine/lines/LineComponents.h"

#include "engine/lines/LineRenderer.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterLineComponents() {
    ComponentRegistry::Register<LineRenderer>("Engine::LineRenderer");
    ComponentRegistry::Register<TrailRenderer>("Engine::TrailRenderer");
}

}  // namespace Engine
