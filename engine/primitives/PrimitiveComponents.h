#pragma once

namespace Engine {

// Registers "Engine::TextMesh".
void RegisterPrimitiveComponents();

}  // namespace Engine
