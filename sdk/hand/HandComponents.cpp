/*
 * Ties the hand manager type to the name string by which the component registry knows it.
 */
#include "sdk/hand/HandComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/hand/VantrixHandManager.h"

namespace Vantrix::V0::Hand {

void RegisterHandComponents() {
    Engine::ComponentRegistry::Register<VantrixHandManager>("Vantrix::V0::Hand::VantrixHandManager");
}

}  // namespace Vantrix::V0::Hand
