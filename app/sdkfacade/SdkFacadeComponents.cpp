#include "app/sdkfacade/SdkFacadeComponents.h"

#include "app/sdkfacade/AppTest.h"
#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/DaDoriraUtils.h"
#include "app/sdkfacade/HandCenter.h"
#include "app/sdkfacade/HandDraw.h"
#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/HandTip.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SDKStartUp.h"
#include "app/sdkfacade/Utils/VantrixUtils.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp::SDK {

void RegisterSdkFacadeComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<SDKManager>("KvApp::SDK::SDKManager");
    ComponentRegistry::Register<DaDoriraUtils>("KvApp::SDK::DaDoriraUtils");
    ComponentRegistry::Register<VantrixUtils>("KvApp::SDK::VantrixUtils");
    ComponentRegistry::Register<CameraObject>("KvApp::SDK::CameraObject");
    ComponentRegistry::Register<SDKStartUp>("KvApp::SDK::SDKStartUp");
    ComponentRegistry::Register<AppTest>("KvApp::SDK::AppTest");
    ComponentRegistry::Register<Utils::VantrixUtils>("KvApp::Utils::VantrixUtils");
    ComponentRegistry::Register<HandEvent::HandGestureEventsHandle>("KvApp::SDK::HandEvent::HandGestureEventsHandle");
    ComponentRegistry::Register<HandDraw>("KvApp::SDK::HandDraw");
    ComponentRegistry::Register<HandTip>("KvApp::SDK::HandTip");
    ComponentRegistry::Register<HandCenter>("KvApp::SDK::HandCenter");
}

}  // namespace KvApp::SDK
