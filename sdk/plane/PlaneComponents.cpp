/*
 * Enters the plane manager and the arrangement in the component registry; the strings are the
 * names scene files use, so they must stay as they are.
 */
#include "sdk/plane/PlaneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/plane/PlaneArrangement.h"
#include "sdk/plane/VantrixPlaneManager.h"

namespace Vantrix::V0::Plane {

void RegisterPlaneComponents() {
    Engine::ComponentRegistry::Register<VantrixPlaneManager>("Vantrix::V0::Plane::VantrixPlaneManager");
    Engine::ComponentRegistry::Register<PlaneArrangement>("Vantrix::V0::Plane::PlaneArrangement");
}

}  // namespace Vantrix::V0::Plane
