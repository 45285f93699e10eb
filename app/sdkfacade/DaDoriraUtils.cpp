/*
 * Turns a scene configuration into the state of the AR session and its visualisers. StartStream
 * passes a configuration on to StartArSession, which enables the handler and the connector, sets
 * arStarted and then applies the switches through SetArComponentsEnabled. Closing runs as a
 * coroutine in the opposite direction: switches off, session closed, and after the end of the
 * frame the components disabled and arStarted cleared. The single setters can also be called
 * directly and do not look at arStarted. The references may be empty, so they are tested before
 * use.
 */
#include "app/sdkfacade/DaDoriraUtils.h"

#include "app/sdkfacade/LogText.h"
#include "app/shell/DebugFileLogger.h"
#include "engine/scene/Object.h"

namespace KvApp::SDK {

using Common::DebugFileLogger;
using Common::LogMode;

// Registers the editor-set references under their member names. The connector and arStarted are
// run-time state and are left out.
void DaDoriraUtils::DeclareFields(Engine::FieldList<DaDoriraUtils>& f) {
    f.Field("m_SessionHandler", &DaDoriraUtils::m_SessionHandler)
        .Field("m_BufferedCamera", &DaDoriraUtils::m_BufferedCamera)
        .Field("m_bodyGenerator", &DaDoriraUtils::m_bodyGenerator)
        .Field("m_planeGenerator", &DaDoriraUtils::m_planeGenerator)
        .Field("m_pointCloud", &DaDoriraUtils::m_pointCloud)
        .Field("m_sceneMesh", &DaDoriraUtils::m_sceneMesh)
        .Field("m_SlamVisualiser", &DaDoriraUtils::m_SlamVisualiser)
        .Field("ARCamera", &DaDoriraUtils::ARCamera);
}

// Skips an empty reference and an object already in the wanted state, so repeated switches cause
// no further SetActive calls.
void DaDoriraUtils::SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.get(); o && o->activeSelf() != active) o->SetActive(active);
}

// References that are already set win over the lookup. The lookups come first, so that a handler
// or generator found here is switched off by the lines below as well.
void DaDoriraUtils::Init() {
    if (!m_SessionHandler) m_SessionHandler = Engine::Object::FindObjectOfType<DaDoriraSessionHandler>(true);
    if (!m_bodyGenerator) m_bodyGenerator = Engine::Object::FindObjectOfType<BodyGenerator>(true);
    if (!m_planeGenerator) m_planeGenerator = Engine::Object::FindObjectOfType<PlaneGenerator>(true);
    if (auto* handler = m_SessionHandler.get()) handler->enabled(false);
    if (auto* body = m_bodyGenerator.get()) SetObjectActive(&body->gameObject(), false);
    for (const auto* object : {&m_pointCloud, &m_sceneMesh, &m_SlamVisualiser}) SetObjectActive(*object, false);
}

void DaDoriraUtils::StartStream(const std::shared_ptr<const SDKScreenConfig>& config,
                                DaDoriraTofConnector* connector) {
    tofConnector = connector;
    // A null configuration counts as None: it is logged as an error below and then reaches the
    // null branch of StartArSession.
    const SceneType type = config ? config->sceneType : SceneType::None;
    if (type == SceneType::Close) {
        if (auto* handler = m_SessionHandler.get(); handler && handler->enabled()) handler->CloseSession();
        return;
    }
    // The range test relies on None being the highest SceneType value. It only logs; the start
    // goes on for out-of-range types too.
    if (static_cast<std::int32_t>(type) >= static_cast<std::int32_t>(SceneType::None) ||
        static_cast<std::int32_t>(type) < 0)
        DebugFileLogger::Log("SceneType is Error", LogMode::None);
    StartArSession(config);
}

void DaDoriraUtils::StartArSession(const std::shared_ptr<const SDKScreenConfig>& config) {
    if (!config) {
        // With a session started this switches the visualisers off but leaves the session open;
        // with none started it only logs.
        SetArComponentsEnabled(false, false, PlaneFacing::None, false, false);
        return;
    }
    if (auto* handler = m_SessionHandler.get(); handler && !handler->enabled()) handler->enabled(true);
    if (auto* connector = tofConnector.get(); connector && !connector->enabled()) connector->enabled(true);
    if (config->ARConfig == ARConfigKind::None) {
        DebugFileLogger::LogError("ARConfig is none");
        StartCoroutine(CloseRoutine(nullptr));
        return;
    }
    DebugFileLogger::Log("dadorira is starting", LogMode::None);
    // Stored before the switches run, because SetPlaneEnable hands this value to the plane
    // generator.
    planeRender_ = config->PlaneRender;
    if (auto* handler = m_SessionHandler.get()) handler->ConfigType(config->ARConfig);
    // Has to be set before the next call, which returns right after its log line while arStarted
    // is false and would leave the configuration's switches unapplied.
    arStarted = true;
    SetArComponentsEnabled(config->Body, config->Plane, config->planeType, config->PlaneCollider,
                           config->UseARCamera);
}

void DaDoriraUtils::CloseStream(std::function<void()> onDone) { StartCoroutine(CloseRoutine(std::move(onDone))); }

Engine::Routine DaDoriraUtils::CloseRoutine(std::function<void()> onDone) {
    // With nothing started there is no frame to wait for, so onDone runs at once and the
    // components are not touched.
    if (!arStarted) {
        if (onDone) onDone();
        co_return;
    }
    // Runs while arStarted is still true; once the flag is cleared, this call would log and switch
    // nothing off.
    SetArComponentsEnabled(false, false, PlaneFacing::None, false, false);
    if (auto* handler = m_SessionHandler.get()) handler->CloseSession();
    // The rest runs at the end of the frame, so callers must not expect the connector or the
    // handler to be disabled when CloseStream returns. Work that depends on it belongs in onDone.
    co_await Engine::WaitForEndOfFrame{};
    if (auto* connector = tofConnector.get()) {
        connector->enabled(false);
        // Read before the handler is disabled further down, so the log shows the state
        // CloseSession left it in.
        const bool handlerEnabled = m_SessionHandler && m_SessionHandler->enabled();
        DebugFileLogger::Log(std::string("m_TofConnector.enabled: ") + TrueFalse(connector->enabled()) +
                                 "\r\nm_SessionHandler.enabled: " + TrueFalse(handlerEnabled),
                             LogMode::None);
    }
    if (auto* handler = m_SessionHandler.get()) handler->enabled(false);
    // Cleared before onDone, so a callback that starts the next stream does not have its arStarted
    // reset afterwards.
    arStarted = false;
    if (onDone) onDone();
}

// The order of the plane calls matters: without a generator, SetPlaneEnable resets the stored type
// to None, and SetPlaneType then writes the wanted one. Swapped, PlaneType would report None
// whatever the configuration asked for.
void DaDoriraUtils::SetArComponentsEnabled(bool body, bool plane, PlaneFacing planeKind, bool planeCollider,
                                           bool arCamera) {
    DebugFileLogger::Log(std::string("SetARCompentEnable : : ") + TrueFalse(body) + "," + TrueFalse(plane) + "," +
                             std::string(PlaneFacingName(planeKind)) + "," + TrueFalse(planeCollider) + "," +
                             TrueFalse(arCamera),
                         LogMode::None);
    if (!arStarted) return;
    SetBodyEnable(body);
    SetPlaneEnable(plane);
    SetPlaneType(planeKind);
    SetPlaneCollider(planeCollider);
    SetARCameraEnable(arCamera);
}

void DaDoriraUtils::SetBodyEnable(bool enable) {
    BodyGenerator* body = m_bodyGenerator.get();
    if (!body) return;
    // The flag means keep: true leaves the skeleton, false clears it. The camera is handed over
    // before the object is activated, so the generator has it once it becomes active.
    body->ClearSkeleton(enable);
    if (enable) body->ARCamera(ARCamera.get());
    SetObjectActive(&body->gameObject(), enable);
}

void DaDoriraUtils::SetPlaneEnable(bool enable) {
    PlaneGenerator* planes = m_planeGenerator.get();
    if (!planes) {
        planeType_ = PlaneFacing::None;  // as the generator's switch would
        return;
    }
    planes->ClearPlane(enable);
    if (enable) planes->PlaneRender = planeRender_;
    SetObjectActive(&planes->gameObject(), enable);
}

// The type lives in the generator when there is one and in planeType_ otherwise, never in both.
// PlaneType picks its source by the same test, so the two must change together; the collider pair
// works the same way.
void DaDoriraUtils::SetPlaneType(PlaneFacing kind) {
    if (PlaneGenerator* planes = m_planeGenerator.get())
        planes->PrePlaneType(kind);
    else
        planeType_ = kind;
}

PlaneFacing DaDoriraUtils::PlaneType() const {
    const PlaneGenerator* planes = m_planeGenerator.get();
    return planes ? planes->PrePlaneType() : planeType_;
}

void DaDoriraUtils::SetPlaneCollider(bool enable) {
    if (PlaneGenerator* planes = m_planeGenerator.get()) planes->UseConvex(enable);
    else planeCollider_ = enable;
}

bool DaDoriraUtils::PlaneCollider() const {
    const PlaneGenerator* planes = m_planeGenerator.get();
    return planes ? planes->UseConvex() : planeCollider_;
}

bool DaDoriraUtils::IsHasPlane() const {
    const PlaneGenerator* planes = m_planeGenerator.get();
    return planes && planes->IsHasPlane();
}

// An empty result also covers a scene without a plane generator.
std::optional<DaDoriraUtils::MaxPlaneResult> DaDoriraUtils::GetMaxPlane() const {
    const PlaneGenerator* planes = m_planeGenerator.get();
    return planes ? planes->GetMaxPlane() : std::nullopt;
}

void DaDoriraUtils::SetMeshEnable(bool enable) { SetObjectActive(m_sceneMesh, enable); }

// The AR camera and its background renderer are switched as a pair, each only if it is set.
void DaDoriraUtils::SetARCameraEnable(bool enable) {
    if (auto* camera = ARCamera.get()) camera->enabled(enable);
    if (auto* background = m_BufferedCamera.get()) background->enabled(enable);
}

// Asks the handler's global instance rather than m_SessionHandler, so it also answers before Init
// has filled that reference.
bool DaDoriraUtils::IsStartStream() const {
    DaDoriraSessionHandler* handler = DaDoriraSessionHandler::Instance();
    return handler && handler->IsSessionAvailable();
}

void DaDoriraUtils::CloseCameraRender() {
    if (auto* camera = ARCamera.get()) camera->targetTexture = nullptr;
}

void DaDoriraUtils::RestartSeesion() {
    if (auto* handler = m_SessionHandler.get()) handler->RestartSession();
}

}  // namespace KvApp::SDK
