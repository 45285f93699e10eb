#include "sdk/dadorira/DaDoriraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

void RegisterDaDoriraComponents() {
    Engine::ComponentRegistry::Register<DaDoriraSessionHandler>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler");
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
