/*
 * Fills the engine's component registry with the hand display classes, each under a string
 * literal, so renaming a class leaves its name in files as it was.
 */
#include "sdk/handmodel/HandModelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/handmodel/HandCollider.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/RealHandModel.h"
#include "sdk/handmodel/handAlphaController2.h"
#include "sdk/handmodel/handBoneRemapper3.h"

namespace Vantrix::V0::Hand {

void RegisterHandModelComponents() {
    Engine::ComponentRegistry::Register<HandModel>("Vantrix::V0::Hand::HandModel");
    Engine::ComponentRegistry::Register<HandCollider>("Vantrix::V0::Hand::HandCollider");
    Engine::ComponentRegistry::Register<handBoneRemapper3>("Vantrix::V0::Hand::handBoneRemapper3");
    Engine::ComponentRegistry::Register<RealHandModel>("Vantrix::V0::Hand::RealHandModel");
    // No prefix here, because handAlphaController2 is declared outside the namespace.
    Engine::ComponentRegistry::Register<handAlphaController2>("handAlphaController2");
}

}  // namespace Vantrix::V0::Hand
