#include "app/main/AppComponents.h"

#include "app/main/RunReport.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp {

void RegisterAppComponents() {
    Engine::ComponentRegistry::Register<RunReport>("KvApp::RunReport");
}

}  // namespace KvApp
