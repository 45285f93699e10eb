/*
 * Binds VantrixColorManager to its fully qualified name in the engine's component registry, with a
 * single call.
 */
#include "sdk/color/ColorComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/color/VantrixColorManager.h"

namespace Vantrix::V0::Color {

void RegisterColorComponents() {
    Engine::ComponentRegistry::Register<VantrixColorManager>("Vantrix::V0::Color::VantrixColorManager");
}

}  // namespace Vantrix::V0::Color
