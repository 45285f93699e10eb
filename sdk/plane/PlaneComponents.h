#pragma once

namespace Vantrix::V0::Plane {

// Registers the plane module's component types under their scene-file names.
void RegisterPlaneComponents();

}  // namespace Vantrix::V0::Plane
