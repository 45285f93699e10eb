/*
 * Binds each core component type to its qualified name as text; renaming a class would leave the
 * registered name unchanged.
 */
#include "sdk/core/CoreComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/core/FollowCamera.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0 {

void RegisterCoreComponents() {
    Engine::ComponentRegistry::Register<VantrixManager>("Vantrix::V0::VantrixManager");
    Engine::ComponentRegistry::Register<FollowCamera>("Vantrix::V0::FollowCamera");
}

}  // namespace Vantrix::V0
