/*
 * Registers TextMesh with the component registry under its fixed type name.
 */
#include "engine/primitives/PrimitiveComponents.h"

#include "engine/primitives/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterPrimitiveComponents() { ComponentRegistry::Register<TextMesh>("Engine::TextMesh"); }

}  // namespace Engine
