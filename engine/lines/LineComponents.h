#pragma once

namespace Engine {

// Registers "Engine::LineRenderer" and "Engine::TrailRenderer".
void RegisterLineComponents();

}  // namespace Engine
