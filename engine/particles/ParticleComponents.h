#pragma once

namespace Engine {

// Registers "Engine::ParticleSystem" and "Engine::ParticleSystemRenderer".
void RegisterParticleComponents();

}  // namespace Engine
