/*
 * Makes VantrixTofManager known to the engine's component registry under its fully qualified type
 * name.
 */
#include "sdk/tof/TofComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

void RegisterTofComponents() {
    Engine::ComponentRegistry::Register<VantrixTofManager>("Vantrix::V0::Tof::VantrixTofManager");
}

}  // namespace Vantrix::V0::Tof
