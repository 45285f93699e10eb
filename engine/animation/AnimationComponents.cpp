/*
 * Ties the name "Engine::Animator" to the Animator type in the component registry.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterAnimationComponents() { ComponentRegistry::Register<Animator>("Engine::Animator"); }

}  // namespace Engine
