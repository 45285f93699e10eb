#pragma once

namespace Vantrix::V0::Coordinate {

// Registers the coordinate module's component types under their scene-file names.
void RegisterCoordinateComponents();

}  // namespace Vantrix::V0::Coordinate
