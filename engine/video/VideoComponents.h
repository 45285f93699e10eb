#pragma once

namespace Engine {

// Registers "Engine::VideoPlayer" and "Engine::VideoPluginPlayer" (short names without
// "Engine::"). Call once at start-up; again is a no-op.
void RegisterVideoComponents();

}  // namespace Engine
