#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/HandState.h"
#include "app/sdkfacade/MarkResult.h"
#include "app/sdkfacade/SDKScreenConfig.h"
#include "app/shell/ISDKManager.h"
#include "app/shell/SingleClass.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/dadorira/BodyGenerator.h"
#include "sdk/dadorira/PlaneGenerator.h"

namespace Vantrix::V0::Tof {
class VantrixTofManager;
}
namespace Vantrix::ThirdParty::DaDoriraConnector {
class DaDoriraTofConnector;
}

namespace KvApp::SDK {

class CameraObject;
class DaDoriraUtils;
class IHandDraw;
class ISkyHelper;
class SkyData;
class VantrixUtils;

// The app's one door to the depth SDK and the AR platform: a component of the resident SDK
// object ("Prefabs/SDKManager", instantiated once by the app shell, which calls Init). Each AR
// scene's start-up component hands the scene's configuration to StartStream; leaving a scene
// goes through SwitchScene, which closes the depth SDK first and the AR session after it.
// Between the two it answers the scenes' hand, body, plane, sky and mark questions through its
// companions (the depth-SDK utilities, the AR platform utilities, the gesture hub, the hand
// drawing, the sky helper) and keeps the scenes' start listeners.
//
// A start routine belongs to the scene that started it: SwitchScene and CloseStream end every
// start routine still under way (at its next wait), so a start still waiting for the AR
// platform never starts the depth SDK or runs listeners for a scene that has been left.
//
// Reached through SingleClass<SDKManager>::Instance(). Main thread only.
class SDKManager : public SingleClass<SDKManager>, public ISDKManager {
public:
    using Action = Engine::Event<void()>::Handler;
    using TofConnector = Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector;

    // --- Editor-set ------------------------------------------------------------------------------
    Engine::Ref<DaDoriraUtils> m_DaDorira;  // looked up when empty
    Engine::Ref<CameraObject> m_CameraObjects;
    // The air-drawing component (an IHandDraw).
    Engine::Ref<Engine::Component> m_HandDraw;

    static void DeclareFields(Engine::FieldList<SDKManager>& f);

    // --- State read and written by the companions --------------------------------------------------
    // The configuration of the running scene (set by StartStream); null before the first start.
    const std::shared_ptr<const SDKScreenConfig>& CurConfig() const { return curConfig; }
    void CurConfig(std::shared_ptr<const SDKScreenConfig> value) { curConfig = std::move(value); }
    bool IsSdkCreated() const { return isSdkCreated_; }
    void IsSdkCreated(bool value) { isSdkCreated_ = value; }
    // Air drawing is on (read by the hand drawing).
    bool IsDrawing() const { return isDrawing_; }
    void IsDrawing(bool value) { isDrawing_ = value; }
    // Some depth-SDK stream was last asked to run (written by the depth-SDK utilities).
    bool VantrixActive() const { return vantrixActive_; }
    void VantrixActive(bool value) { vantrixActive_ = value; }
    // The AR platform utilities' camera, without a lookup; null while they are missing.
    Engine::Camera* ARCamera() const;
    // The ToF watchdog's unexpected stop: logged.
    void RestartScene(Vantrix::V0::Tof::VantrixTofManager* sender);

    // --- Life cycle and streams ----------------------------------------------------------------------
    // Once, by the app shell: initialises the AR utilities and the gesture hub with the AR
    // camera, builds the sky configuration, sets IsSdkCreated and adds the shared "session is
    // started sucess!" action to the started listeners (each Init adds it once more).
    void Init() override;
    // A scene's start (see the class comment). A null configuration or one of scene type Close
    // closes everything instead. The utilities and sky helper given (may be null) replace the
    // held ones; the connector feeds the AR platform's depth to the ToF stream.
    void StartStream(std::shared_ptr<const SDKScreenConfig> config, VantrixUtils* utils, Engine::Component* skyHelper,
                     TofConnector* tofConnector);
    // Before Init: nothing (onDone never runs). Otherwise visualisers off, then CloseStream.
    void SwitchScene(std::shared_ptr<const SDKScreenConfig> config, std::function<void()> onDone);
    // Closes the hub, camera objects, sky helper, the depth SDK and after it the AR session;
    // onDone runs once both are closed (at the earliest 3 frame ends later).
    void CloseStream(std::function<void()> onDone);
    void CloseAllObject();
    // The depth SDK inside a running AR scene (the sky configuration in a sky scene).
    void StartVantrixSDK();
    void StopVantrixSDK();

    // --- Start listeners ------------------------------------------------------------------------------
    // Started listeners run 10 frame ends after a start's streams were started, end listeners 3
    // frame ends after them; in the order added; a member added twice runs twice; removing takes
    // the last added occurrence. A listener bound to a component should be removed when the
    // component goes (SDKStartUp does).
    void AddSDKStartedListener(const Action& action) { onSdkStarted.Add(action); }
    void RemoveSDKStartListener(const Action& action) { onSdkStarted.Remove(action); }
    void AddSDKStartedEndListener(const Action& action) { onSdkStartEnd.Add(action); }
    void RemoveSDKStartEndListener(const Action& action) { onSdkStartEnd.Remove(action); }

    // --- Forwards to the AR utilities -------------------------------------------------------------------
    bool IsDaDoriraStartStream();
    Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator* BodyController();
    bool IsHasPlane();
    std::optional<Vantrix::ThirdParty::DaDoriraConnector::MaxPlaneResult> CurMaxPlane();
    // The plane generator's class-wide tap event.
    void AddClickPlaneListener(const Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::PlaneClickHandler& handler);
    void RemoveClickPlaneListener(const Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::PlaneClickHandler& handler);
    void SetPlaneEnable(bool enable);
    void SetBodyEnable(bool enable);
    void SetARCameraEnable(bool enable);
    void SetPlaneType(PlaneFacing kind);
    void SetPlaneCollider(bool enable);
    void CloseCameraRender();
    void SetSceneMeshEnable(bool enable);
    // The collider on the AR camera's object.
    void SetARCameraWall(bool enable);

    // --- Forwards to the depth-SDK utilities ----------------------------------------------------------
    void SetMeshEnable(bool enable);
    void SetHandSkeletonEnable(bool enable);
    void SetHandModelEnable(bool enable);
    void MeshReductionLevel(std::int32_t level);
    void AddDrawListener(ChannelIds mark, const MarkCallback::Handler& listener);
    void RemoveDrawListener(ChannelIds mark, const MarkCallback::Handler& listener);
    MarkResult GetMarkResult(const std::shared_ptr<Engine::Texture2D>& texture);

    // --- Hand drawing -----------------------------------------------------------------------------------
    MarkResult CurMark();
    Engine::Component* DrawTransform() const { return m_HandDraw.get(); }
    void SetDrawLine(std::shared_ptr<Engine::Material> material, float width);
    void ClearDrawLine();

    // Null without a configuration, when it has Sky off, or without a sky helper.
    std::shared_ptr<::KvApp::SDK::SkyData> SkyData();

    // --- Forwards to the gesture hub (after Init) ------------------------------------------------------
    Engine::Vector3 HandCenterPos();
    Engine::Vector3 HandTipPos();
    std::vector<Engine::Vector3> HandPoints();
    HandEvent::PoseIndex CurPose();
    HandEvent::PoseIndex LeftPose();
    HandEvent::PoseIndex RightPose();
    HandEvent::HandStatus CurHandStatus();
    HandEvent::HandState CurHandNormal();
    void AddGestureListener(const HandEvent::GestureCallback& listener, HandEvent::GestureIndex gesture);
    void AddGestureListener(const HandEvent::PoseCallback& listener, HandEvent::PoseIndex pose);
    void RemoveGestureListener(const HandEvent::GestureCallback& listener, HandEvent::GestureIndex gesture);
    void RemoveGestureListener(const HandEvent::PoseCallback& listener, HandEvent::PoseIndex pose);
    HandEvent::HandGestureEventsHandle* GetGestureEvents() const { return gestureEvents.get(); }

    // --- Lookups (each fills its field from the loaded scenes when empty, logs when none) --------------
    VantrixUtils* FindVantrixUtils();
    DaDoriraUtils* FindDaDoriraUtils();
    ISkyHelper* FindSkyHelper();

protected:
    // The singleton's registration, then the object survives scene loads.
    void Awake() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine StartRoutine(std::uint64_t generation, std::shared_ptr<const SDKScreenConfig> config,
                                 Engine::Ref<TofConnector> tofConnector);
    IHandDraw* HandDraw() const;
    void CloseSkyHelper();

    std::shared_ptr<const SDKScreenConfig> curConfig;
    bool isSdkCreated_ = false;
    bool isDrawing_ = false;
    bool vantrixActive_ = false;

    Engine::Ref<Engine::Component> skyHelper;  // an ISkyHelper
    Engine::Ref<VantrixUtils> sdkUtils;
    Engine::Event<void()> onSdkStarted;
    Engine::Event<void()> onSdkStartEnd;
    Engine::Ref<HandEvent::HandGestureEventsHandle> gestureEvents;
    std::shared_ptr<const SDKScreenConfig> skyConfig;
    // Advanced by every SwitchScene and CloseStream: a start routine of an older generation ends.
    std::uint64_t startGeneration_ = 0;
};

}  // namespace KvApp::SDK
