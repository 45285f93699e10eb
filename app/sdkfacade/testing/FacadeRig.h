/*
 * Builds a small object tree in code and returns pointers to its parts, so a test can drive the
 * facade without loading a template. The order of steps matters, because a component added to an
 * active object runs its creation step at once, while one on an inactive object waits. Config
 * makes the screen settings that go with such a test.
 */
#pragma once

#include <string>
#include <vector>

#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/DaDoriraUtils.h"
#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SdkFacadeComponents.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "engine/core/Console.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/tof/VantrixTofManager.h"

// The resident SDK object as the app's template builds it, made in code for the facade's
// tests: the facade, the gesture hub, the depth-SDK utilities with their camera objects, the AR
// utilities with the session handler (disabled until a scene starts it) and the AR camera.
namespace KvApp::SDK::Testing {

// Plain pointers into the scene, filled by Build. The rig owns none of them, so they are valid
// only while the scene objects live.
struct FacadeRig {
    SDKManager* sdk = nullptr;
    HandEvent::HandGestureEventsHandle* hub = nullptr;
    VantrixUtils* depth = nullptr;
    CameraObject* objects = nullptr;
    DaDoriraUtils* ar = nullptr;
    Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler* session = nullptr;
    Engine::Camera* camera = nullptr;
    Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator* planes = nullptr;
    Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator* bodies = nullptr;

    static FacadeRig Build() {
        RegisterSdkFacadeComponents();
        FacadeRig rig;
        auto* root = Engine::GameObject::Create("SDKManager");
        auto* dadorira = Engine::GameObject::Create("DaDorira");
        // The camera, session, planes and bodies hang from this object and it hangs from the root,
        // so the whole rig is one tree.
        dadorira->transform().SetParent(&root->transform());
        auto* cameraObject = Engine::GameObject::Create("AR Camera");
        cameraObject->transform().SetParent(&dadorira->transform());
        rig.camera = cameraObject->AddComponent<Engine::Camera>();
        auto* sessionObject = Engine::GameObject::Create("Session");
        sessionObject->transform().SetParent(&dadorira->transform());
        sessionObject->SetActive(false);  // the handler's own start waits for the facade
        rig.session = sessionObject->AddComponent<Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler>();
        // Disabled while its object is still inactive, so the activation on the next line does not
        // start the handler.
        rig.session->enabled(false);
        sessionObject->SetActive(true);
        auto* planes = Engine::GameObject::Create("Planes");
        planes->transform().SetParent(&dadorira->transform());
        // Left inactive, unlike the bodies object: the plane generator can be reached through the
        // rig, but its creation step has not run when Build returns.
        planes->SetActive(false);
        rig.planes = planes->AddComponent<Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator>();
        auto* bodies = Engine::GameObject::Create("Bodies");
        bodies->transform().SetParent(&dadorira->transform());
        rig.bodies = bodies->AddComponent<Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator>();
        rig.ar = dadorira->AddComponent<DaDoriraUtils>();
        // Set after the component was added to an active object, so its creation step has already
        // run without the camera and the handler.
        rig.ar->ARCamera = rig.camera;
        rig.ar->m_SessionHandler = rig.session;
        rig.objects = root->AddComponent<CameraObject>();
        rig.depth = root->AddComponent<VantrixUtils>();
        rig.hub = root->AddComponent<HandEvent::HandGestureEventsHandle>();
        // Added last, when the hub, the depth utilities and the camera objects are already on the
        // same object. Its two links below are filled only after its creation step.
        rig.sdk = root->AddComponent<SDKManager>();
        rig.sdk->m_DaDorira = rig.ar;
        rig.sdk->m_CameraObjects = rig.objects;
        return rig;
    }
};

// Sets these four fields and leaves the others at their defaults. Each call returns a new object,
// so changing one configuration does not affect another.
inline std::shared_ptr<SDKScreenConfig> Config(const std::string& name, SceneType type, ARConfigKind kind,
                                               bool tof) {
    auto c = std::make_shared<SDKScreenConfig>();
    c->name = name;
    c->sceneType = type;
    c->ARConfig = kind;
    c->Tof = tof;
    return c;
}

}  // namespace KvApp::SDK::Testing
