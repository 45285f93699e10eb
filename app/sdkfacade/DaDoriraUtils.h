#pragma once

#include <functional>
#include <optional>
#include <memory>

#include "app/sdkfacade/SDKScreenConfig.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/dadorira/BodyGenerator.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"
#include "sdk/dadorira/PlaneGenerator.h"

namespace KvApp::SDK {

// The AR platform side of the SDK facade, on the SDK object: holds the session handler, the
// camera background, the AR visualisers and the AR camera, switches them per scene
// configuration, and starts and closes the AR session through the session handler. While no
// AR configuration was started (arStarted false) the visualiser switches only log, so a scene's
// switches apply only after its configuration was set. Main thread only.
//
// Switching a visualiser on or off is activating its scene object; the body and plane
// generators get the AR camera and the running configuration's PlaneRender as they are
// switched on.
class DaDoriraUtils : public Engine::Component {
public:
    using DaDoriraSessionHandler = Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
    using DaDoriraTofConnector = Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector;
    using BufferedBackgroundRenderer = Vantrix::ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer;

    // --- Editor-set ------------------------------------------------------------------------------
    Engine::Ref<DaDoriraSessionHandler> m_SessionHandler;  // looked up by Init when empty
    Engine::Ref<BufferedBackgroundRenderer> m_BufferedCamera;
    using BodyGenerator = Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator;
    using PlaneGenerator = Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator;
    using MaxPlaneResult = Vantrix::ThirdParty::DaDoriraConnector::MaxPlaneResult;

    Engine::Ref<BodyGenerator> m_bodyGenerator;    // looked up by Init when empty
    Engine::Ref<PlaneGenerator> m_planeGenerator;  // looked up by Init when empty
    Engine::Ref<Engine::GameObject> m_pointCloud;
    Engine::Ref<Engine::GameObject> m_sceneMesh;
    Engine::Ref<Engine::GameObject> m_SlamVisualiser;
    Engine::Ref<Engine::Camera> ARCamera;

    // --- State -----------------------------------------------------------------------------------
    Engine::Ref<DaDoriraTofConnector> tofConnector;  // the running scene's, set by StartStream
    bool arStarted = false;

    static void DeclareFields(Engine::FieldList<DaDoriraUtils>& f);

    // Finds the session handler when none is set, disables it (which pauses the session) and
    // switches off the body generator, point cloud, scene mesh and SLAM view.
    void Init();
    // Close: closes the session when the handler is enabled. Otherwise starts the AR session
    // with the configuration's kind and visualiser switches ("SceneType is Error" is logged for
    // None, and the start goes on).
    void StartStream(const std::shared_ptr<const SDKScreenConfig>& config, DaDoriraTofConnector* connector);
    // Switches the visualisers off, closes the session, and one frame end later disables the
    // connector and the session handler; then onDone. Nothing started: onDone at once.
    void CloseStream(std::function<void()> onDone);

    void SetBodyEnable(bool enable);
    void SetPlaneEnable(bool enable);
    void SetMeshEnable(bool enable);
    void SetARCameraEnable(bool enable);
    void SetPlaneType(PlaneFacing kind);
    PlaneFacing PlaneType() const;
    void SetPlaneCollider(bool enable);
    bool PlaneCollider() const;
    bool IsHasPlane() const;
    std::optional<MaxPlaneResult> GetMaxPlane() const;
    BodyGenerator* BodyController() const { return m_bodyGenerator.get(); }
    // Whether the session handler reports a session (RUNNING or PAUSED).
    bool IsStartStream() const;
    // The AR camera renders to the screen again.
    void CloseCameraRender();
    void RestartSeesion();

private:
    void StartArSession(const std::shared_ptr<const SDKScreenConfig>& config);
    Engine::Routine CloseRoutine(std::function<void()> onDone);
    void SetArComponentsEnabled(bool body, bool plane, PlaneFacing planeKind, bool planeCollider, bool arCamera);
    static void SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active);

    // What the plane switches hold while the scene has no plane generator.
    PlaneFacing planeType_ = PlaneFacing::None;
    bool planeCollider_ = false;
    // The running configuration's PlaneRender, handed to the plane generator as it is switched on.
    bool planeRender_ = true;
};

}  // namespace KvApp::SDK
