#pragma once

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Registers the connector's component types for scene and template files.
void RegisterDaDoriraComponents();

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
