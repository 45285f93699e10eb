#include "app/sdkfacade/SdkFacadeComponents.h"

#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/DaDoriraUtils.h"
#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp::SDK {

void RegisterSdkFacadeComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<SDKManager>("KvApp::SDK::SDKManager");
    ComponentRegistry::Register<DaDoriraUtils>("KvApp::SDK::DaDoriraUtils");
    ComponentRegistry::Register<VantrixUtils>("KvApp::SDK::VantrixUtils");
    ComponentRegistry::Register<CameraObject>("KvApp::SDK::CameraObject");
    ComponentRegistry::Register<HandEvent::HandGestureEventsHandle>("KvApp::SDK::HandEvent::HandGestureEventsHandle");
}

}  // namespace KvApp::SDK
