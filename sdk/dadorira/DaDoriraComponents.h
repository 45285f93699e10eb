#pragma once

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Registers the connector's component types for scene and template files, and the shaders of
// the camera background.
void RegisterDaDoriraComponents();

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
