/*
 * Binds the two manager types to string names written out by hand; renaming a class or namespace
 * does not change the string.
 */
#include "sdk/tof/StreamComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0 {

void RegisterStreamComponents() {
    Engine::ComponentRegistry::Register<Tof::VantrixTofManager>("Vantrix::V0::Tof::VantrixTofManager");
    Engine::ComponentRegistry::Register<Color::VantrixColorManager>("Vantrix::V0::Color::VantrixColorManager");
}

}  // namespace Vantrix::V0
