/*
 * Routes the app's calls to the depth-SDK utilities, the AR utilities, the gesture hub, the sky
 * helper and the hand drawing, and orders their start and shutdown. Init prepares the AR utilities
 * and the hub, then StartStream launches a coroutine that starts the streams step by step and
 * finally runs the listeners. CloseStream advances a generation counter that the coroutine
 * compares after its waits, so an outdated start ends by itself. Companions are held as references
 * and looked up in the loaded scenes when empty; most forwards do nothing or return a neutral
 * value when their companion is missing.
 */
#include "app/sdkfacade/SDKManager.h"

#include "app/sdkfacade/CameraObject.h"
#include "app/sdkfacade/DaDoriraCamera.h"
#include "app/sdkfacade/DaDoriraUtils.h"
#include "app/sdkfacade/IHandDraw.h"
#include "app/sdkfacade/ISkyHelper.h"
#include "app/sdkfacade/VantrixUtils.h"
#include "app/shell/DebugFileLogger.h"
#include "engine/core/Console.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "app/sdkfacade/HandNames.h"
#include "sdk/hand/HandTypes.h"

namespace KvApp::SDK {

using Common::DebugFileLogger;
using Common::LogMode;

namespace {

// The one "started" action of the program: every Init adds this same member again.
void LogSessionStarted() { DebugFileLogger::Log("session is started sucess!", LogMode::None); }

template <class T>
T* FindInScenes() {
    return Engine::Object::FindObjectOfType<T>();
}

// The first component of the loaded scenes that implements an interface.
template <class I>
Engine::Component* FindImplementation() {
    // An interface such as ISkyHelper is not itself a component type, so the search walks the
    // components and casts them one by one. That costs more than a lookup by type, which is why
    // FindSkyHelper keeps the result.
    for (Engine::Component* c : Engine::Object::FindObjectsOfType<Engine::Component>())
        if (dynamic_cast<I*>(c)) return c;
    return nullptr;
}

}  // namespace

void SDKManager::DeclareFields(Engine::FieldList<SDKManager>& f) {
    f.Field("m_DaDorira", &SDKManager::m_DaDorira)
        .Field("m_CameraObjects", &SDKManager::m_CameraObjects)
        .Field("m_HandDraw", &SDKManager::m_HandDraw);
}

void SDKManager::Awake() {
    SingleClass<SDKManager>::Awake();
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

// An empty function is fine as onDone: CloseStream tests it before calling it on its own paths.
void SDKManager::OnApplicationQuit() { CloseStream(nullptr); }

Engine::Camera* SDKManager::ARCamera() const {
    DaDoriraUtils* utils = m_DaDorira.get();
    return utils ? utils->ARCamera.get() : nullptr;
}

void SDKManager::RestartScene(Vantrix::V0::Tof::VantrixTofManager*) {
    DebugFileLogger::Log("tof stream Unexpected Stop , restart stream", LogMode::None);
}

// --- Lookups -------------------------------------------------------------------------------------

VantrixUtils* SDKManager::FindVantrixUtils() {
    // A failed lookup is not remembered: each call made while no utilities exist searches the
    // scenes again and logs the error again, which matters for callers that run every frame.
    if (!sdkUtils) sdkUtils = FindInScenes<VantrixUtils>();
    if (!sdkUtils) DebugFileLogger::LogError("scene not has vantrix ");
    return sdkUtils.get();
}

DaDoriraUtils* SDKManager::FindDaDoriraUtils() {
    if (!m_DaDorira) m_DaDorira = FindInScenes<DaDoriraUtils>();
    if (!m_DaDorira) DebugFileLogger::LogError("scene not has dadorira ");
    return m_DaDorira.get();
}

ISkyHelper* SDKManager::FindSkyHelper() {
    // The field holds a plain component, and StartStream stores whatever it is given. A component
    // that does not implement ISkyHelper is therefore replaced by a search, just like an empty
    // field.
    if (!skyHelper || !dynamic_cast<ISkyHelper*>(skyHelper.get())) skyHelper = FindImplementation<ISkyHelper>();
    if (!skyHelper) DebugFileLogger::LogError("scene not has vantrix sky helper ");
    return dynamic_cast<ISkyHelper*>(skyHelper.get());
}

IHandDraw* SDKManager::HandDraw() const { return dynamic_cast<IHandDraw*>(m_HandDraw.get()); }

// --- Life cycle ------------------------------------------------------------------------------------

void SDKManager::Init() {
    // The first lookup logs its error even if this second one then succeeds.
    if (!FindDaDoriraUtils()) m_DaDorira = Engine::Object::FindObjectOfType<DaDoriraUtils>(true);
    if (DaDoriraUtils* ar = m_DaDorira.get()) ar->Init();
    gestureEvents = GetComponent<HandEvent::HandGestureEventsHandle>();
    // ARCamera() reads the camera through m_DaDorira, so the AR utilities have to be found before
    // this line; without them the hub is given a null camera.
    if (auto* hub = gestureEvents.get()) hub->Init(ARCamera());
    // Filled while still mutable, then stored as a pointer to const, so later users share one
    // configuration that they cannot change through it. StartVantrixSDK and StopVantrixSDK use it
    // in sky scenes.
    auto sky = std::make_shared<SDKScreenConfig>();
    sky->name = "SkyConfig";
    sky->Sky = sky->Hand = sky->Tof = true;
    skyConfig = std::move(sky);
    // From here on SwitchScene has an effect; before this it returns at once.
    isSdkCreated_ = true;
    onSdkStarted.Add(&LogSessionStarted);
}

void SDKManager::StartStream(std::shared_ptr<const SDKScreenConfig> config, VantrixUtils* utils,
                             Engine::Component* sky, TofConnector* tofConnector) {
    // Both fields are overwritten even with null. A null thus drops the previous scene's
    // companion, and the next Find call looks for one in the scenes loaded now.
    skyHelper = sky;
    sdkUtils = utils;
    if (VantrixUtils* depth = FindVantrixUtils()) depth->Init(m_CameraObjects.get());
    // Nothing is started on this path and curConfig keeps its earlier value.
    if (!config || config->sceneType == SceneType::Close) {
        DebugFileLogger::Log("ARConfig is null", LogMode::None);
        CloseAllObject();
        CloseStream(nullptr);
        return;
    }
    // Copied here because the next line moves config into the coroutine. The routine also takes
    // the generation as it is now, so any later CloseStream makes it outdated.
    curConfig = config;
    StartCoroutine(StartRoutine(startGeneration_, std::move(config), tofConnector));
}

Engine::Routine SDKManager::StartRoutine(std::uint64_t generation, std::shared_ptr<const SDKScreenConfig> config,
                                         Engine::Ref<TofConnector> tofConnector) {
    // Says whether the scene was closed since this start. If the routine began with generation 4
    // and CloseStream has raised the counter to 5, it returns true. Other code runs during each
    // wait, so it has to be asked again after every co_await, before anything else is started.
    const auto left = [this, generation] { return generation != startGeneration_; };

    if (CameraObject* objects = m_CameraObjects.get()) objects->StartStream();
    // Without an AR platform the depth SDK starts at once, with false as its second argument. With
    // one, the AR stream goes first and the depth SDK follows only when the configuration has Tof,
    // with true.
    if (config->ARConfig == ARConfigKind::None) {
        if (VantrixUtils* depth = FindVantrixUtils()) depth->StartStream(config, false);
        co_await Engine::WaitForEndOfFrame{};
        if (left()) co_return;
    } else {
        if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->StartStream(config, tofConnector.get());
        if (config->Tof) {
            // There is no time limit: the routine polls once per frame until camera images arrive
            // or the scene is left. Until then the sky helper and the hub are not started and no
            // start listener runs.
            while (!DaDoriraCameraDeliversImages()) {
                co_await Engine::WaitForNextFrame{};
                if (left()) co_return;
            }
            if (VantrixUtils* depth = FindVantrixUtils()) depth->StartStream(config, true);
        }
    }
    if (ISkyHelper* sky = FindSkyHelper()) sky->StartStream(config);
    if (auto* hub = gestureEvents.get()) hub->StartStream();
    for (int i = 0; i < 10; ++i) {
        co_await Engine::WaitForEndOfFrame{};
        if (left()) co_return;
    }
    if (!onSdkStarted.empty()) onSdkStarted();
    // A started listener may itself close the scene. The check after the first of these waits then
    // ends the routine, so the end listeners are not run for it.
    for (int i = 0; i < 3; ++i) {
        co_await Engine::WaitForEndOfFrame{};
        if (left()) co_return;
    }
    if (!onSdkStartEnd.empty()) onSdkStartEnd();
}

void SDKManager::SwitchScene(std::shared_ptr<const SDKScreenConfig> config, std::function<void()> onDone) {
    if (!isSdkCreated_) return;
    DebugFileLogger::Log("SwitchScene", LogMode::None);
    if (!config) DebugFileLogger::Log("config is null", LogMode::None);
    // The comparison only feeds the log; the shutdown below is the same whether or not the AR kind
    // changes.
    if (config && curConfig && config->ARConfig != curConfig->ARConfig)
        DebugFileLogger::Log(std::string("Cur ARConfig:") + ARConfigKindName(curConfig->ARConfig) + "Target ARConfig:" +
                                 ARConfigKindName(config->ARConfig),
                             LogMode::None);
    // Has to come first: CloseStream may finish later through callbacks, while the visualisers and
    // tracked objects should be gone right away.
    CloseAllObject();
    CloseStream(std::move(onDone));
}

void SDKManager::CloseSkyHelper() {
    if (ISkyHelper* sky = FindSkyHelper()) sky->CloseStream();
}

void SDKManager::CloseStream(std::function<void()> onDone) {
    // Done before anything is closed, so that a start routine resuming during a shutdown that
    // spans several frames cannot start streams again.
    ++startGeneration_;  // the scene is left: its start routines end at their next wait
    if (Engine::Camera* camera = ARCamera()) camera->enabled(false);
    if (auto* hub = gestureEvents.get()) hub->CloseStream();
    if (CameraObject* objects = m_CameraObjects.get()) objects->CloseStream();
    CloseSkyHelper();
    if (VantrixUtils* depth = FindVantrixUtils()) {
        // The callback can run after this call has returned, so it holds a reference it can test
        // instead of a bare this. If the manager is gone by then, the AR close is skipped and
        // onDone still runs. The lambda is mutable because onDone is moved out of it.
        Engine::Ref<SDKManager> self(this);
        depth->CloseStream(nullptr, [self, onDone = std::move(onDone)]() mutable {
            SDKManager* sdk = self.get();
            DaDoriraUtils* ar = sdk ? sdk->FindDaDoriraUtils() : nullptr;
            if (ar) ar->CloseStream(std::move(onDone));
            else if (onDone) onDone();
        });
        // onDone now belongs to the callback above; going on would close the AR session before the
        // depth SDK has finished.
        return;
    }
    DebugFileLogger::Log("SDKManager CloseStream vantrix is null ", LogMode::None);
    // With no depth SDK to wait for, the AR session is closed directly; if that is missing too,
    // onDone runs immediately, within this call.
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->CloseStream(std::move(onDone));
    else if (onDone) onDone();
}

// Run ahead of CloseStream by SwitchScene and by the closing branch of StartStream. CloseStream
// does not call it, so quitting the application leaves the visualisers and the tracked objects as
// they are.
void SDKManager::CloseAllObject() {
    SetPlaneEnable(false);
    SetBodyEnable(false);
    SetSceneMeshEnable(false);
    SetARCameraEnable(false);
    ClearDrawLine();
    // The next scene must not see the planes, bodies and meshes this one tracked.
    if (Platform::DaDorira::ARSession::SessionCreated()) Platform::DaDorira::ARTrackableRegistry::Instance().Clear();
}

void SDKManager::StartVantrixSDK() {
    VantrixUtils* depth = FindVantrixUtils();
    // Needs a scene configuration and an inactive depth SDK, so a second call while it is active
    // starts nothing. vantrixActive_ is not set here but through the VantrixActive setter.
    if (depth && !vantrixActive_ && curConfig) {
        // A sky scene runs on skyConfig instead of its own configuration, and its sky helper has
        // to be started along with the depth stream.
        if (curConfig->Sky) {
            depth->StartStream(skyConfig, true);
            if (ISkyHelper* sky = FindSkyHelper()) sky->StartStream(skyConfig);
        } else {
            depth->StartStream(curConfig, true);
        }
        DebugFileLogger::Log("StartVantrixSDK CurConfig: " + curConfig->name, LogMode::None);
        return;
    }
    Engine::Console::Log(std::string("VantrixActive: ") + (depth || vantrixActive_ ? "True" : "False"));
}

void SDKManager::StopVantrixSDK() {
    VantrixUtils* depth = FindVantrixUtils();
    if (depth && vantrixActive_ && curConfig) {
        // Mirrors StartVantrixSDK: the sky scene's stream is closed with the same skyConfig it was
        // started with, and the sky helper is closed too. The AR session is not touched.
        if (curConfig->Sky) {
            depth->CloseStream(skyConfig, nullptr);
            CloseSkyHelper();
        } else {
            depth->CloseStream(nullptr, nullptr);
        }
        DebugFileLogger::Log("StopVantrixSDK", LogMode::None);
        return;
    }
    Engine::Console::Log(std::string("VantrixActive: ") + (vantrixActive_ ? "True" : "False"));
}

// --- Forwards -----------------------------------------------------------------------------------------

bool SDKManager::IsDaDoriraStartStream() {
    DaDoriraUtils* ar = FindDaDoriraUtils();
    return ar && ar->IsStartStream();
}
Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator* SDKManager::BodyController() {
    DaDoriraUtils* ar = FindDaDoriraUtils();
    return ar ? ar->BodyController() : nullptr;
}
bool SDKManager::IsHasPlane() {
    DaDoriraUtils* ar = FindDaDoriraUtils();
    return ar && ar->IsHasPlane();
}
std::optional<Vantrix::ThirdParty::DaDoriraConnector::MaxPlaneResult> SDKManager::CurMaxPlane() {
    DaDoriraUtils* ar = FindDaDoriraUtils();
    // An empty optional also stands for missing AR utilities, so callers cannot tell that case
    // from an empty answer of GetMaxPlane.
    return ar ? ar->GetMaxPlane() : std::nullopt;
}
void SDKManager::AddClickPlaneListener(
    const Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::PlaneClickHandler& handler) {
    // The event belongs to the class and not to an instance, so listeners can be added and removed
    // while no AR utilities exist.
    Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::OnClickARPlane.Add(handler);
}
void SDKManager::RemoveClickPlaneListener(
    const Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::PlaneClickHandler& handler) {
    Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator::OnClickARPlane.Remove(handler);
}
void SDKManager::SetPlaneEnable(bool enable) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetPlaneEnable(enable);
}
void SDKManager::SetBodyEnable(bool enable) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetBodyEnable(enable);
}
void SDKManager::SetARCameraEnable(bool enable) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetARCameraEnable(enable);
}
void SDKManager::SetPlaneType(PlaneFacing kind) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetPlaneType(kind);
}
void SDKManager::SetPlaneCollider(bool enable) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetPlaneCollider(enable);
}
void SDKManager::CloseCameraRender() {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->CloseCameraRender();
}
// Concerns the AR platform's mesh; SetMeshEnable below switches the depth SDK's mesh instead.
void SDKManager::SetSceneMeshEnable(bool enable) {
    if (DaDoriraUtils* ar = FindDaDoriraUtils()) ar->SetMeshEnable(enable);
}
void SDKManager::SetARCameraWall(bool enable) {
    Engine::Camera* camera = ARCamera();
    if (!camera) return;
    // Does nothing when the camera's object carries no collider.
    if (auto* collider = camera->GetComponent<Engine::Collider>()) collider->enabled(enable);
}

void SDKManager::SetMeshEnable(bool enable) {
    if (VantrixUtils* depth = FindVantrixUtils()) depth->SetMesh(enable);
}
void SDKManager::SetHandSkeletonEnable(bool enable) {
    if (VantrixUtils* depth = FindVantrixUtils()) depth->SetHandSkeleton(enable);
}
void SDKManager::SetHandModelEnable(bool enable) {
    if (VantrixUtils* depth = FindVantrixUtils()) depth->SetHandModel(enable);
}
void SDKManager::MeshReductionLevel(std::int32_t level) {
    if (VantrixUtils* depth = FindVantrixUtils()) depth->MeshReductionLevel(level);
}
void SDKManager::AddDrawListener(ChannelIds mark, const MarkCallback::Handler& listener) {
    // Without depth utilities the listener is not stored for later, so it has to be added again
    // once they exist.
    if (VantrixUtils* depth = FindVantrixUtils()) depth->AddDrawListener(mark, listener);
}
void SDKManager::RemoveDrawListener(ChannelIds mark, const MarkCallback::Handler& listener) {
    if (VantrixUtils* depth = FindVantrixUtils()) depth->RemoveDrawListener(mark, listener);
}
MarkResult SDKManager::GetMarkResult(const std::shared_ptr<Engine::Texture2D>& texture) {
    // The scene's depth utilities, also before a stream start handed them over.
    VantrixUtils* depth = FindVantrixUtils();
    return depth ? depth->GetMarkIndex(texture) : MarkResult{};
}

MarkResult SDKManager::CurMark() {
    IHandDraw* draw = HandDraw();
    return draw ? draw->CheckResult() : MarkResult{};
}
void SDKManager::SetDrawLine(std::shared_ptr<Engine::Material> material, float width) {
    // Without a drawing component both the material and the width are dropped, not kept for a
    // later one.
    if (IHandDraw* draw = HandDraw()) {
        draw->SetDrawLine(std::move(material));
        draw->SetLineWidth(width);
    }
}
void SDKManager::ClearDrawLine() {
    if (IHandDraw* draw = HandDraw()) draw->ClearLine();
}

std::shared_ptr<SkyData> SDKManager::SkyData() {
    // Tested before the lookup, so scenes without sky do not search for a helper or log that it is
    // missing.
    if (!curConfig || !curConfig->Sky) return nullptr;
    ISkyHelper* sky = FindSkyHelper();
    return sky ? sky->skyDatas() : nullptr;
}

// The hub's accessors; without Init (no hub) they answer as without hand data.
Engine::Vector3 SDKManager::HandCenterPos() {
    auto* hub = gestureEvents.get();
    return hub ? hub->HandCenterPos() : Engine::Vector3::zero();
}
Engine::Vector3 SDKManager::HandTipPos() {
    auto* hub = gestureEvents.get();
    return hub ? hub->HandTipPos() : Engine::Vector3::zero();
}
std::vector<Engine::Vector3> SDKManager::HandPoints() {
    auto* hub = gestureEvents.get();
    return hub ? hub->HandPoints() : std::vector<Engine::Vector3>{};
}
HandEvent::PoseIndex SDKManager::CurPose() {
    auto* hub = gestureEvents.get();
    return hub ? hub->CurPose() : HandEvent::PoseIndex::None;
}
HandEvent::PoseIndex SDKManager::LeftPose() {
    auto* hub = gestureEvents.get();
    return hub ? hub->LeftPose() : HandEvent::PoseIndex::None;
}
HandEvent::PoseIndex SDKManager::RightPose() {
    auto* hub = gestureEvents.get();
    return hub ? hub->RightPose() : HandEvent::PoseIndex::None;
}
HandEvent::HandStatus SDKManager::CurHandStatus() {
    auto* hub = gestureEvents.get();
    return hub ? hub->CurHandStatus() : HandEvent::HandStatus::NoHand;
}
HandEvent::HandState SDKManager::CurHandNormal() {
    auto* hub = gestureEvents.get();
    // Facing is set to NoHand explicitly, because a default HandState would say UnKnow.
    return hub ? hub->CurHandNormal() : HandEvent::HandState{Engine::Vector3::zero(), HandEvent::PalmFacing::NoHand, 0};
}

void SDKManager::AddGestureListener(const HandEvent::GestureCallback& listener, HandEvent::GestureIndex gesture) {
    // Logged before the hub is checked: a listener added before Init appears in the log but is not
    // registered.
    DebugFileLogger::Log(std::string("AddGestureListener: ") + Vantrix::V0::Hand::GestureName(gesture), LogMode::None);
    if (auto* hub = gestureEvents.get()) hub->AddGestureListener(listener, gesture);
}
void SDKManager::AddGestureListener(const HandEvent::PoseCallback& listener, HandEvent::PoseIndex pose) {
    DebugFileLogger::Log(std::string("AddGestureListener: ") + PoseName(pose), LogMode::None);
    if (auto* hub = gestureEvents.get()) hub->AddGestureListener(listener, pose);
}
void SDKManager::RemoveGestureListener(const HandEvent::GestureCallback& listener, HandEvent::GestureIndex gesture) {
    if (auto* hub = gestureEvents.get()) hub->RemoveGestureListener(listener, gesture);
}
void SDKManager::RemoveGestureListener(const HandEvent::PoseCallback& listener, HandEvent::PoseIndex pose) {
    if (auto* hub = gestureEvents.get()) hub->RemoveGestureListener(listener, pose);
}

}  // namespace KvApp::SDK
