#pragma once

namespace Engine {

// Registers "Engine::Animator" (short name "Animator"). Call once at start-up; again is a no-op.
void RegisterAnimationComponents();

}  // namespace Engine
