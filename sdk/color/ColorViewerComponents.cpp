/*
 * Enters both colour viewers in the engine's component registry, each under a string that includes
 * the namespace, with one call per type.
 */
#include "sdk/color/ColorViewerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/color/TextureMapper3D.h"
#include "sdk/color/TextureMapperRawImage.h"

namespace Vantrix::V0::Color {

void RegisterColorViewerComponents() {
    Engine::ComponentRegistry::Register<TextureMapper3D>("Vantrix::V0::Color::TextureMapper3D");
    Engine::ComponentRegistry::Register<TextureMapperRawImage>(
        "Vantrix::V0::Color::TextureMapperRawImage");
}

}  // namespace Vantrix::V0::Color
