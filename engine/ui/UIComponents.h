#pragma once

namespace Engine {

// Registers the UI component types ("Engine::RectTransform", "Engine::Canvas",
// "Engine::Text", "Engine::Button", ... the event system and layout; short names without
// "Engine::") and hooks canvas drawing into the
// frame's render step (SceneRenderer). Call once at start-up after RegisterRenderComponents;
// again is a no-op.
void RegisterUIComponents();

}  // namespace Engine
