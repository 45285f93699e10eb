/*
 * Places the object at the SDK facade's fingertip position each frame and toggles an optional
 * marker by hand status; while the marker is hidden, the early return leaves the position
 * unchanged.
 */
#include "app/sdkfacade/HandTip.h"

#include "app/sdkfacade/SDKManager.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {

void HandTip::Update() {
    SDKManager* sdk = SingleClass<SDKManager>::Instance();
    if (!sdk) return;
    // The status is asked only when a marker is set; without one the object takes HandTipPos
    // whatever the status.
    if (taget) {
        Engine::GameObject& marker = taget->gameObject();
        if (sdk->CurHandStatus() == Vantrix::V0::Hand::HandStatus::NoHand) {
            if (marker.activeSelf()) marker.SetActive(false);
            return;
        }
        if (!marker.activeSelf()) marker.SetActive(true);
    }
    transform().position(sdk->HandTipPos());
}

}  // namespace KvApp::SDK
