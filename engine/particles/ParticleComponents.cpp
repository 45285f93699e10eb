/*
 * Ties both particle component classes to their registry names; changing a string here changes the
 * name the type is registered under.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterParticleComponents() {
    ComponentRegistry::Register<ParticleSystem>("Engine::ParticleSystem");
    ComponentRegistry::Register<ParticleSystemRenderer>("Engine::ParticleSystemRenderer");
}

}  // namespace Engine
