/*
 * Enters the facade's component classes into the engine's component registry, each under a fixed
 * text name, and registers the sky shaders on the way.
 */
#include "app/sdkfacade/SdkFacadeComponents.h"

#include "app/sdkfacade/AppTest.h"
#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/ColorDataHelper.h"
#include "app/sdkfacade/DaDoriraColorDataHelper.h"
#include "app/sdkfacade/DaDoriraSkyHelper.h"
#include "app/sdkfacade/DaDoriraUtils.h"
#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SDKStartUp.h"
#include "app/sdkfacade/SkyBox.h"
#include "app/sdkfacade/SkyShaders.h"
#include "app/sdkfacade/SkyTimer.h"
#include "app/sdkfacade/Utils/VantrixUtils.h"
#include "app/sdkfacade/VantrixSkyHelper.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "app/sdkfacade/sample/AppControllerDaDorira.h"
#include "app/sdkfacade/sample/DaDoriraColorDataHelper.h"
#include "app/sdkfacade/sample/SessionComponent.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp::SDK {

// The names are literals that do not follow the code: renaming or moving a class leaves its
// registered name as it was, and anything that uses the name depends on that text.
void RegisterSdkFacadeComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<SDKManager>("KvApp::SDK::SDKManager");
    ComponentRegistry::Register<DaDoriraUtils>("KvApp::SDK::DaDoriraUtils");
    ComponentRegistry::Register<VantrixUtils>("KvApp::SDK::VantrixUtils");
    ComponentRegistry::Register<CameraObject>("KvApp::SDK::CameraObject");
    ComponentRegistry::Register<SDKStartUp>("KvApp::SDK::SDKStartUp");
    ComponentRegistry::Register<AppTest>("KvApp::SDK::AppTest");
    // Shares its short name with the VantrixUtils registered above, so the namespaces in the text
    // keep the two entries apart.
    ComponentRegistry::Register<Utils::VantrixUtils>("KvApp::Utils::VantrixUtils");
    ComponentRegistry::Register<HandEvent::HandGestureEventsHandle>("KvApp::SDK::HandEvent::HandGestureEventsHandle");
    // Runs before the sky components below are registered, so the shaders are registered by the
    // time those components can be found by name.
    RegisterSkyShaders();
    ComponentRegistry::Register<ColorDataHelper>("KvApp::SDK::ColorDataHelper");
    ComponentRegistry::Register<DaDoriraSkyHelper>("KvApp::SDK::DaDoriraSkyHelper");
    ComponentRegistry::Register<VantrixSkyHelper>("KvApp::SDK::VantrixSkyHelper");
    ComponentRegistry::Register<SkyBox>("KvApp::SDK::SkyBox");
    ComponentRegistry::Register<SkyTimer>("KvApp::SDK::SkyTimer");
    ComponentRegistry::Register<Utils::DaDoriraColorDataHelper>("KvApp::Utils::DaDoriraColorDataHelper");
    // The leading :: selects the class at global scope, which is registered without a namespace.
    // The class of the same short name in Utils has its own entry above.
    ComponentRegistry::Register<::DaDoriraColorDataHelper>("DaDoriraColorDataHelper");
    ComponentRegistry::Register<Common::SessionComponent>("Common::SessionComponent");
    ComponentRegistry::Register<::AppControllerDaDorira>("AppControllerDaDorira");
}

}  // namespace KvApp::SDK
