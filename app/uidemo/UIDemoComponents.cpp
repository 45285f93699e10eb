/*
 * Start-up hook that registers the component type, then the handler names bound to it.
 */
#include "app/uidemo/UIDemoComponents.h"

#include "app/uidemo/UIDemo.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp {

void RegisterUIDemoComponents() {
    Engine::ComponentRegistry::Register<UIDemo>("KvApp::UIDemo");
    UIDemo::RegisterMethods();
}

}  // namespace KvApp
