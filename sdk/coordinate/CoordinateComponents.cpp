/*
 * Ties the four coordinate components to the names by which scene files refer to them.
 */
#include "sdk/coordinate/CoordinateComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/coordinate/CoordinateMapperRawImage.h"
#include "sdk/coordinate/PasteSettingsBox.h"
#include "sdk/coordinate/SettingsLoader.h"
#include "sdk/coordinate/VantrixCoordinateManager.h"

namespace Vantrix::V0::Coordinate {

// The names are plain strings, so renaming a class does not change them; scenes that use a name
// depend on it staying the same.
void RegisterCoordinateComponents() {
    Engine::ComponentRegistry::Register<VantrixCoordinateManager>("Vantrix::V0::Coordinate::VantrixCoordinateManager");
    Engine::ComponentRegistry::Register<CoordinateMapperRawImage>("Vantrix::V0::Coordinate::CoordinateMapperRawImage");
    Engine::ComponentRegistry::Register<SettingsLoader>("Vantrix::V0::Coordinate::SettingsLoader");
    Engine::ComponentRegistry::Register<PasteSettingsBox>("Vantrix::V0::Coordinate::PasteSettingsBox");
}

}  // namespace Vantrix::V0::Coordinate
