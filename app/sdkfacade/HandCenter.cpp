/*
 * Copies the hand centre reported by SDKManager onto this object's position each frame, and leaves
 * the object in place while there is no manager.
 */
#include "app/sdkfacade/HandCenter.h"

#include "app/sdkfacade/SDKManager.h"

namespace KvApp::SDK {

void HandCenter::Update() {
    if (SDKManager* sdk = SingleClass<SDKManager>::Instance()) transform().position(sdk->HandCenterPos());
}

}  // namespace KvApp::SDK
