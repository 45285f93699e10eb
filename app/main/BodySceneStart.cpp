/*
 * Passes the configured AR kind to the session handler when the scene starts, through an unchecked
 * cast; without a handler it logs an error and stops.
 */
#include "app/main/BodySceneStart.h"

#include "engine/core/Console.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"

namespace KvApp {

void BodySceneStart::Start() {
    using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
    auto* handler = DaDoriraSessionHandler::Instance();
    if (!handler) {
        Engine::Console::LogError("[BodySceneStart] the scene has no DA Dorira session handler");
        return;
    }
    handler->ConfigType(static_cast<DaDoriraSessionHandler::ARConfigKind>(configType));
}

}  // namespace KvApp
