/*
 * Connects the screen's controls to the ToF, mesh and hand streams and to the platform session.
 * Start subscribes to the events, fills the drop-downs and sliders and sets the first state. The
 * mesh and hand toggles keep their state in flags, which StartStreams and StopStreams read, so a
 * toggle moved while the streams are stopped takes effect at the next start. Hand poses reach the
 * main thread through a post, and Update prints them with the frame rates. A save runs from
 * SaveButtonClicked, through CountdownRoutine if a delay is chosen, to Save. OnDestroy takes back
 * the subscriptions and listeners.
 */
#include "sdk/dadorira/sample/AppController.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/EngineVersion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/dadorira/BodySkeletonVisualiser.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"
#include "sdk/dadorira/PlaneVisualiser.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"
#include "sdk/dadorira/sample/BodyDataFiles.h"
#include "sdk/hand/HandData.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/RealHandModel.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

namespace {

using Hand::VantrixHandManager;
using Mesh::VantrixMeshManager;
using Platform::DaDorira::ARSession;
using ThirdParty::DaDoriraConnector::BodySkeletonVisualiser;
using ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer;
using ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
using ThirdParty::DaDoriraConnector::PlaneVisualiser;
using ThirdParty::DaDoriraConnector::SceneMeshVisualiser;
using Tof::VantrixTofManager;
using Kind = DaDoriraSessionHandler::ARConfigKind;

// The animator trigger that plays the message panel; SaveButtonClicked resets it, ShowMessage and
// Save set it.
constexpr const char* kShowMessage = "showMessage";
// How many frame ends RestartRoutine lets pass between restarting the session and starting the
// streams again.
constexpr int kRestartFrames = 10;

// Rounds rather than cuts, so 29.97 becomes "30.0". A number too long for the buffer is shortened
// by snprintf, which still ends the string.
std::string OneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return buf;
}

// A label that is not set in the scene, or is already gone, is skipped, so callers need no check
// of their own.
void Show(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* t = text.get()) t->text = std::move(value);
}

// A toggle that is not set counts as off.
bool IsOn(const Engine::Ref<Engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

// The option text as whole seconds; text that is not a whole number counts as no countdown.
int Seconds(const std::string& text) {
    // The whole text must be used up: "10" gives 10, while "5s" stops at the "s" and gives 0, as
    // does a number too large for int. A minus sign is accepted, so "-3" gives -3, which
    // SaveButtonClicked treats like 0.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Looked up anew on each call, so a changed main camera is followed. Null when there is no main
// camera or it carries no such renderer.
BufferedBackgroundRenderer* MainBackground() {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->GetComponent<BufferedBackgroundRenderer>() : nullptr;
}

void LogDebug(const std::string& text) {
    if (auto logger = SdkLog::CurrentIfAny()) logger->WriteLog(LogLevel::Debug, text);
}

void LogError(const std::exception& e) {
    if (auto logger = SdkLog::CurrentIfAny()) logger->WriteLog(LogLevel::Error, Utils::FormatException(e));
}

// A stream that cannot be opened throws (the scene-stream managers let ApiException reach the
// caller and try again on the next call): logged, so that the streams after it still start or
// stop and the toggles' state stays whole.
template <class F>
void Guarded(F&& streamCall) {
    // Only exceptions derived from std::exception stop here; anything else still reaches the
    // caller.
    try {
        streamCall();
    } catch (const std::exception& e) {
        LogError(e);
    }
}

// The four helpers below share one pattern: without a manager instance nothing happens, and a
// failing call is logged instead of thrown. None of them looks at streamsStarted_, so that check
// belongs to the callers.
void StartMesh() {
    if (auto* mesh = VantrixMeshManager::Instance()) Guarded([mesh] { mesh->StartStream(); });
}
void StopMesh() {
    if (auto* mesh = VantrixMeshManager::Instance()) Guarded([mesh] { mesh->StopStream(); });
}
void StartHands() {
    if (auto* hands = VantrixHandManager::Instance()) Guarded([hands] { hands->StartStream(); });
}
void StopHands() {
    if (auto* hands = VantrixHandManager::Instance()) Guarded([hands] { hands->StopStream(); });
}

}  // namespace

void AppController::DeclareFields(Engine::FieldList<AppController>& f) {
    // The strings are the names under which the scene's references are matched to members, so
    // renaming a member must leave its string alone. bodyDataFolder is not listed because the
    // constructor sets it.
    f.Field("fpsMessageHand", &AppController::fpsMessageHand)
        .Field("fpsMessageMesh", &AppController::fpsMessageMesh)
        .Field("fpsMessageApp", &AppController::fpsMessageApp)
        .Field("versionText", &AppController::versionText)
        .Field("DynamicMeshRenderer", &AppController::DynamicMeshRenderer)
        .Field("OcclusionMaterial", &AppController::OcclusionMaterial)
        .Field("DepthMaterial", &AppController::DepthMaterial)
        .Field("DebugPlane", &AppController::DebugPlane)
        .Field("Pointclouds", &AppController::Pointclouds)
        .Field("reductionLevelText", &AppController::reductionLevelText)
        .Field("reductionLevelSlider", &AppController::reductionLevelSlider)
        .Field("bufferLengthText", &AppController::bufferLengthText)
        .Field("bufferLengthSlider", &AppController::bufferLengthSlider)
        .Field("handMaterialDropdown", &AppController::handMaterialDropdown)
        .Field("runtimeModeDropdown", &AppController::runtimeModeDropdown)
        .Field("runtimeModeAfterDropdown", &AppController::runtimeModeAfterDropdown)
        .Field("StartButton", &AppController::StartButton)
        .Field("StopButton", &AppController::StopButton)
        .Field("MeshToggle", &AppController::MeshToggle)
        .Field("CubeToggle", &AppController::CubeToggle)
        .Field("TestOcclusion", &AppController::TestOcclusion)
        .Field("DepthMap", &AppController::DepthMap)
        .Field("BodySkeletonToggle", &AppController::BodySkeletonToggle)
        .Field("BodyMaskToggle", &AppController::BodyMaskToggle)
        .Field("dadoriraSession", &AppController::dadoriraSession)
        .Field("tofConnector", &AppController::tofConnector)
        .Field("FrameRateText", &AppController::FrameRateText)
        .Field("rawDepthView", &AppController::rawDepthView)
        .Field("engineVersionText", &AppController::engineVersionText)
        .Field("LeftHandPoseMessage", &AppController::LeftHandPoseMessage)
        .Field("RightHandPoseMessage", &AppController::RightHandPoseMessage)
        .Field("realHand", &AppController::realHand)
        .Field("LeftHand", &AppController::LeftHand)
        .Field("RightHand", &AppController::RightHand)
        .Field("savedMessagePanel", &AppController::savedMessagePanel)
        .Field("timerDropdown", &AppController::timerDropdown);
}

void AppController::Register() {
    Engine::ComponentRegistry::Register<AppController>("Vantrix::V0::DaDorira::Sample::AppController");
    using R = Engine::PersistentCallRegistry;
    // These strings must stay equal to the names used by the scene's controls, even if a method is
    // renamed. ReductionLevelChanged and BufferLengthChanged are absent because Start adds them to
    // their sliders as listeners.
    R::Register("OnTofToggled", &AppController::OnTofToggled);
    R::Register("HandsToggled", &AppController::HandsToggled);
    R::Register("RealHandsToggled", &AppController::RealHandsToggled);
    R::Register("PlanesToggled", &AppController::PlanesToggled);
    R::Register("FeaturePointsToggled", &AppController::FeaturePointsToggled);
    R::Register("BodySkeletonToggled", &AppController::BodySkeletonToggled);
    R::Register("BodyMaskToggled", &AppController::BodyMaskToggled);
    R::Register("SceneMeshToggled", &AppController::SceneMeshToggled);
    R::Register("DepthToggled", &AppController::DepthToggled);
    R::Register("MeshToggled", &AppController::MeshToggled);
    R::Register("DebugPlaneToggled", &AppController::DebugPlaneToggled);
    R::Register("RuntimeModeDropdownSelected", &AppController::RuntimeModeDropdownSelected);
    R::Register("RuntimeModeAfterDropdownSelected", &AppController::RuntimeModeAfterDropdownSelected);
    R::Register("OnBufferLengthSliderRelease", &AppController::OnBufferLengthSliderRelease);
    R::Register("SaveButtonClicked", &AppController::SaveButtonClicked);
}

AppController::AppController() : bodyDataFolder(BodyDataFiles::DefaultFolder()) {}

AppController::~AppController() = default;

void AppController::Start() {
    StartCoroutine(FrameRateRoutine());
    VantrixTofManager::OnDetectStreamUnexpectedStop.Add({this, &AppController::OnDetectStreamUnexpectedStop});
    // Tells OnDestroy that there is something to remove; it stays false if Start never ran.
    subscribed_ = true;

    Show(versionText, "v" + std::string(VantrixManager::Instance() ? VantrixManager::Instance()->Version() : "") +
                          "-" + std::string(ThirdParty::DaDoriraConnector::DaDoriraConnectorVersion));
    Show(engineVersionText, "Engine Version: " + std::string(Engine::EngineVersion));

    // The options come from the hand model itself, so the chosen index can be passed straight back
    // to it by HandMaterialSelected. Index 0 is applied at once to match the first option of the
    // freshly filled list.
    if (auto* dropdown = handMaterialDropdown.get(); dropdown && realHand) {
        dropdown->ClearOptions();
        dropdown->AddOptions(realHand->GetObjectNames());
        dropdown->onValueChanged.AddListener({this, &AppController::HandMaterialSelected});
        realHand->ChangeHandMaterial(0);
    }

    // The handler copies what it needs on the stream's thread and posts it; the step finds the
    // controller through a weak reference, so a post that outlives it does nothing.
    std::shared_ptr<Engine::SynchronizationContext> mainThreadContext = Engine::SynchronizationContext::Main();
    Engine::Ref<AppController> self(this);
    handHandler_ = [mainThreadContext, self](VantrixHandManager* sender) {
        if (!sender || !mainThreadContext) return;
        std::shared_ptr<const Hand::HandData> data = sender->GetHandData();
        // The lambda holds its own shared pointer, so the hand data stays alive until the main
        // thread has run the step, even if the manager has moved on to newer data.
        mainThreadContext->Post([self, data] {
            AppController* controller = self.get();
            if (!controller) return;
            // A frame without data clears both poses, so that Update does not go on showing the
            // last known ones.
            if (data)
                data->GetPoseIndex(controller->leftPose_, controller->rightPose_);
            else
                controller->leftPose_ = controller->rightPose_ = Hand::PoseIndex::None;
        });
    };
    VantrixHandManager::OnFrameArrived.Add(handHandler_);

    if (auto* hands = VantrixHandManager::Instance()) {
        // Each drop-down is paired with the mode it must show first and the handler it must call,
        // so one loop can set up both. A missing drop-down is skipped.
        const std::pair<Engine::Dropdown*, std::pair<Hand::RuntimeMode, void (AppController::*)(int)>> modes[] = {
            {runtimeModeDropdown.get(), {hands->runtimeMode, &AppController::RuntimeModeDropdownSelected}},
            {runtimeModeAfterDropdown.get(), {hands->runtimeModeAfter, &AppController::RuntimeModeAfterDropdownSelected}},
        };
        for (const auto& [dropdown, mode] : modes) {
            if (!dropdown) continue;
            dropdown->ClearOptions();
            std::vector<std::string> names;
            for (Hand::RuntimeMode m : hands->SupportedRuntimeModes()) names.push_back(Hand::ToString(m));
            dropdown->AddOptions(names);
            dropdown->onValueChanged.AddListener({this, mode.second});
            // The enum value is used as the option's position, and the two handlers cast the
            // position back to the enum. The supported modes must therefore be listed in the order
            // of their enum values, starting at 0 and without gaps.
            dropdown->value(static_cast<int>(mode.first));
        }
    }

    if (auto* slider = reductionLevelSlider.get()) {
        // The listener is added before the value is set, so a change raised by that set also fills
        // the label through ReductionLevelChanged.
        slider->onValueChanged.AddListener({this, &AppController::ReductionLevelChanged});
        if (auto* mesh = VantrixMeshManager::Instance()) slider->value(static_cast<float>(mesh->MeshReductionLevel()));
    }
    // Without a background renderer the member keeps its initial 2, and the slider and label below
    // show that.
    if (auto* background = MainBackground()) selectedBufferLength_ = background->BufferLength();
    if (auto* slider = bufferLengthSlider.get()) {
        slider->onValueChanged.AddListener({this, &AppController::BufferLengthChanged});
        // Value changes alone do not tell when a drag ends, so the pointer's release is heard
        // through an event trigger. The trigger is remembered in releaseTrigger_ for
        // UnbindControls.
        auto* trigger = slider->GetComponent<Engine::EventTrigger>();
        if (!trigger) trigger = slider->gameObject().AddComponent<Engine::EventTrigger>();
        trigger->On(Engine::EventTriggerType::PointerUp).AddListener({this, &AppController::BufferSliderReleased});
        releaseTrigger_ = trigger;
        // The listener is already attached, but BufferLengthChanged ignores a value equal to
        // selectedBufferLength_, so this set does not count as a user's change.
        slider->value(static_cast<float>(selectedBufferLength_));
    }
    Show(bufferLengthText, "Buffer Length: " + std::to_string(selectedBufferLength_));

    // The streams are not started by Start, so this hides the real hands without touching the hand
    // stream, unless the ToF toggle has already started it.
    RealHandsToggled(false);
    PlanesToggled(false);
    FeaturePointsToggled(false);

    if (auto* panel = savedMessagePanel.get()) {
        messageAnimator_ = panel->GetComponent<Engine::Animator>();
        // The panel may carry a Text of its own; the first one on another object below it is taken
        // as the message label.
        for (Engine::Text* text : panel->GetComponentsInChildren<Engine::Text>(true))
            if (&text->gameObject() != panel) {
                messageText_ = text;
                break;
            }
    }

    if (auto* session = DaDoriraSessionHandler::Instance()) {
        // The session begins with the body configuration and the skeleton display on. Both are set
        // directly here, without moving the body toggles.
        session->enabled(true);
        session->ConfigType(Kind::Body);
    }
    BodySkeletonVisualiser::BodySkeletonEnabled = true;
}

void AppController::Update() {
    auto* hands = VantrixHandManager::Instance();
    auto* mesh = VantrixMeshManager::Instance();
    // A missing manager is shown as 0.0 rather than leaving an old number on the screen.
    Show(fpsMessageHand, OneDecimal(hands ? hands->FrameRate() : 0) + "fps (Hand)");
    Show(fpsMessageMesh, OneDecimal(mesh ? mesh->FrameRate() : 0) + "fps (Mesh)");
    Show(fpsMessageApp, OneDecimal(appFrameRate_.FrameRate()) + "fps (App)");
    Show(LeftHandPoseMessage, Hand::PoseIndexName(leftPose_));
    Show(RightHandPoseMessage, Hand::PoseIndexName(rightPose_));
}

void AppController::OnDestroy() {
    // Both class-wide events outlive this object, so a handler left behind would still be called
    // after it is gone. The flag also makes a second pass harmless to the subscriptions.
    if (subscribed_) {
        VantrixTofManager::OnDetectStreamUnexpectedStop.Remove({this, &AppController::OnDetectStreamUnexpectedStop});
        VantrixHandManager::OnFrameArrived.Remove(handHandler_);
        subscribed_ = false;
    }
    UnbindControls();
}

// Mirrors the AddListener calls in Start: a listener added there needs its removal here. Controls
// can be destroyed before the controller, hence the check of each reference.
void AppController::UnbindControls() {
    if (auto* d = handMaterialDropdown.get()) d->onValueChanged.RemoveListener({this, &AppController::HandMaterialSelected});
    if (auto* d = runtimeModeDropdown.get())
        d->onValueChanged.RemoveListener({this, &AppController::RuntimeModeDropdownSelected});
    if (auto* d = runtimeModeAfterDropdown.get())
        d->onValueChanged.RemoveListener({this, &AppController::RuntimeModeAfterDropdownSelected});
    if (auto* s = reductionLevelSlider.get())
        s->onValueChanged.RemoveListener({this, &AppController::ReductionLevelChanged});
    if (auto* s = bufferLengthSlider.get()) s->onValueChanged.RemoveListener({this, &AppController::BufferLengthChanged});
    if (auto* t = releaseTrigger_.get())
        t->On(Engine::EventTriggerType::PointerUp).RemoveListener({this, &AppController::BufferSliderReleased});
}

// --- Streams ------------------------------------------------------------------------------------

void AppController::OnTofToggled(bool on) {
    if (on)
        StartStreams(nullptr, true);
    else
        StopStreams();
}

void AppController::StartStreams(std::shared_ptr<Tof::CameraConfigurationProperty> configuration,
                                 bool isProcessTexture) {
    // A second start is ignored, so a configuration passed while the streams run has no effect
    // until they are stopped and started again.
    if (streamsStarted_) return;
    if (auto* tof = VantrixTofManager::Instance())
        Guarded([&] { tof->StartStream(std::move(configuration), isProcessTexture); });
    if (meshOn_) StartMesh();
    if (handsOn_ || realHandsOn_) StartHands();
    // Set even when a stream failed to open, because Guarded swallowed the error. StopStreams will
    // then still run its stop calls, and the toggles can still try a stream again.
    streamsStarted_ = true;
}

void AppController::StopStreams() {
    if (!streamsStarted_) return;
    streamsStarted_ = false;
    // The mesh and hand streams stop before ToF, the reverse of the order in StartStreams. The
    // flags decide which ones, so they must still describe what was started.
    if (meshOn_) StopMesh();
    if (handsOn_ || realHandsOn_) StopHands();
    if (auto* tof = VantrixTofManager::Instance()) Guarded([tof] { tof->StopStream(true); });
}

void AppController::HandsToggled(bool on) {
    handsOn_ = on;
    if (auto* left = LeftHand.get()) left->enabled(on);
    if (auto* right = RightHand.get()) right->enabled(on);
    // The other toggle's flag is passed along because both hand displays share one stream. With
    // the real hands still on, switching these off leaves the stream running; with both off it
    // stops.
    FollowHandToggle(on, realHandsOn_);
}

void AppController::RealHandsToggled(bool on) {
    realHandsOn_ = on;
    if (auto* model = realHand.get()) model->ShowRealHandToggleChanged(on);
    FollowHandToggle(on, handsOn_);
}

void AppController::FollowHandToggle(bool on, bool otherHandsOn) {
    if (!streamsStarted_) return;
    if (on)
        StartHands();
    else if (!otherHandsOn)
        StopHands();
}

void AppController::MeshToggled(bool on) {
    meshOn_ = on;
    if (auto* renderer = DynamicMeshRenderer.get()) renderer->enabled(on);
    // The cube follows the mesh toggle only while the debug plane, the occlusion test and the
    // depth map are all off. With one of them on, switching the mesh on leaves the cube as it was.
    const bool debugPlaneOn = DebugPlane && DebugPlane->enabled();
    if (!debugPlaneOn && !IsOn(TestOcclusion) && !IsOn(DepthMap))
        if (auto* cube = CubeToggle.get()) cube->isOn(on);
    // Switching the mesh off takes the cube with it in every case, including those skipped above.
    if (!on)
        if (auto* cube = CubeToggle.get()) cube->isOn(false);
    if (!streamsStarted_) return;
    if (on)
        StartMesh();
    else
        StopMesh();
}

// The restart has to wait for several frames, which an event handler cannot do, so it is handed to
// a coroutine.
void AppController::OnDetectStreamUnexpectedStop(VantrixTofManager*) { StartCoroutine(RestartRoutine()); }

Engine::Routine AppController::RestartRoutine() {
    // Must come first: it clears streamsStarted_, without which the StartStreams call at the end
    // would return at once. The mesh and hand flags are untouched, so the same streams come back,
    // and a toggle moved during the wait is respected.
    StopStreams();
    if (auto* session = DaDoriraSessionHandler::Instance()) session->RestartSession();
    for (int i = 0; i < kRestartFrames; ++i) co_await Engine::WaitForEndOfFrame{};
    StartStreams(nullptr, true);
}

// --- Visualisers and the session's configuration ---------------------------------------------

void AppController::SetConfig(int kind) {
    // The kind travels as an int because the header only forward-declares the session handler, and
    // an enum nested in an incomplete class cannot be named there.
    if (auto* session = DaDoriraSessionHandler::Instance()) session->ConfigType(static_cast<Kind>(kind));
}

void AppController::PlanesToggled(bool on) { PlaneVisualiser::PlaneEnabled = on; }

void AppController::FeaturePointsToggled(bool on) {
    for (const auto& renderer : Pointclouds)
        if (renderer) renderer->enabled(on);
}

void AppController::BodySkeletonToggled(bool on) {
    // The configuration is left alone when the skeleton goes off but the mask is still on, since
    // the mask needs Body too. With both off it falls back to World. BodyMaskToggled applies the
    // same rule the other way round.
    if (on || !IsOn(BodyMaskToggle)) SetConfig(static_cast<int>(on ? Kind::Body : Kind::World));
    BodySkeletonVisualiser::BodySkeletonEnabled = on;
}

void AppController::BodyMaskToggled(bool on) {
    if (on || !IsOn(BodySkeletonToggle)) SetConfig(static_cast<int>(on ? Kind::Body : Kind::World));
    BodySkeletonVisualiser::BodyMaskEnabled = on;
}

void AppController::SceneMeshToggled(bool on) {
    const bool skeletonOn = IsOn(BodySkeletonToggle);
    if (on) {
        if (skeletonOn) {
            // Moving these toggles can run their own handlers, which choose a configuration
            // themselves. With both on, the first change keeps Body because the mask is still on,
            // and the second selects World. SceneMesh must therefore be set after them, or it
            // would be overwritten.
            BodySkeletonToggle->isOn(false);
            if (auto* mask = BodyMaskToggle.get()) mask->isOn(false);
        }
        SetConfig(static_cast<int>(Kind::SceneMesh));
    } else {
        SetConfig(static_cast<int>(skeletonOn ? Kind::Body : Kind::World));
    }
    SceneMeshVisualiser::SceneMeshEnabled = on;
}

void AppController::DepthToggled(bool on) {
    if (auto* view = rawDepthView.get()) view->SetActive(on);
}

void AppController::DebugPlaneToggled(bool on) {
    // The plane is enabled before the mesh toggle moves, because MeshToggled reads the plane's
    // state: done the other way round, it could switch the cube on as well.
    if (auto* plane = DebugPlane.get()) plane->enabled(on);
    if (on)
        if (auto* mesh = MeshToggle.get()) mesh->isOn(true);
}

// --- Settings -------------------------------------------------------------------------------------

void AppController::RuntimeModeDropdownSelected(int index) {
    if (auto* hands = VantrixHandManager::Instance()) hands->RuntimeModeSetting(static_cast<Hand::RuntimeMode>(index));
}

void AppController::RuntimeModeAfterDropdownSelected(int index) {
    if (auto* hands = VantrixHandManager::Instance())
        hands->RuntimeModeAfterSetting(static_cast<Hand::RuntimeMode>(index));
}

void AppController::HandMaterialSelected(int index) {
    if (auto* model = realHand.get()) model->ChangeHandMaterial(index);
}

void AppController::ReductionLevelChanged(float value) {
    // The fraction is cut off, so 2.7 is shown and applied as level 2.
    const int level = static_cast<int>(value);
    Show(reductionLevelText, "Mesh Reduction Level: " + std::to_string(level));
    if (auto* mesh = VantrixMeshManager::Instance()) mesh->MeshReductionLevel(level);
}

void AppController::BufferLengthChanged(float value) {
    // While the slider is dragged only the number and the label change. The renderer gets the new
    // length on release, so one drag causes one change of its buffer.
    if (value == static_cast<float>(selectedBufferLength_)) return;
    selectedBufferLength_ = static_cast<int>(value);
    Show(bufferLengthText, "Buffer Length: " + std::to_string(selectedBufferLength_));
    bufferLengthChanged_ = true;
}

void AppController::OnBufferLengthSliderRelease() {
    // The release can arrive from a scene control as well as from the PointerUp listener. The
    // first call clears the flag, so a second one, or a release without a change, does nothing.
    if (!bufferLengthChanged_) return;
    if (auto* background = MainBackground()) background->BufferLength(selectedBufferLength_);
    bufferLengthChanged_ = false;
}

void AppController::BufferSliderReleased(Engine::PointerEventData*) { OnBufferLengthSliderRelease(); }

void AppController::RecordingFrameRate(float value) {
    recordingFrameRate_ = value;
    Show(FrameRateText, std::to_string(static_cast<int>(value)));
}

// --- Saving ---------------------------------------------------------------------------------------

void AppController::SaveButtonClicked() {
    if (saving_ || ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING) return;
    // Drops a trigger still waiting from an earlier message, so that it does not set off the panel
    // again.
    if (auto* animator = messageAnimator_.get()) animator->ResetTrigger(kShowMessage);
    // Stays 0, meaning save at once, when there is no timer drop-down or its index lies outside
    // the options.
    int seconds = 0;
    if (auto* dropdown = timerDropdown.get()) {
        const auto& options = dropdown->options();
        const int index = dropdown->value();
        if (index >= 0 && index < static_cast<int>(options.size())) seconds = Seconds(options[index].text);
    }
    if (seconds < 1)
        Save();
    else
        StartCoroutine(CountdownRoutine(seconds));
}

void AppController::ShowMessage(const std::string& text) {
    Show(messageText_, text);
    if (auto* animator = messageAnimator_.get()) animator->SetTrigger(kShowMessage);
}

Engine::Routine AppController::CountdownRoutine(int seconds) {
    // Set before the first wait so that further clicks are ignored during the countdown. With 3
    // seconds the panel shows 3, 2 and 1, each for one second, then 0, and the save follows about
    // three seconds after the start.
    saving_ = true;
    for (int n = seconds; n >= 1; --n) {
        ShowMessage(std::to_string(n));
        co_await Engine::WaitForSeconds{1.0f};
    }
    ShowMessage("0");
    Save();
}

void AppController::Save() {
    saving_ = true;
    // Built for each save, so a change of bodyDataFolder takes effect with the next one.
    const BodyDataFiles files(bodyDataFolder);
    // One stamp serves both files, so a depth frame and its skeletons can be matched later.
    const std::string stamp = BodyDataFiles::Stamp(std::chrono::system_clock::now());
    // An empty path is the mark of a failed step, so the paths of the previous save have to go
    // first.
    lastRawPath_.clear();
    lastCsvPath_.clear();
    try {
        auto* tof = VantrixTofManager::Instance();
        const auto depth = tof ? tof->DepthData() : nullptr;
        // Caught just below, so a missing frame is logged and reported in the same way as a failed
        // write.
        if (!depth) throw std::runtime_error("no depth frame to save");
        lastRawPath_ = files.WriteRaw(stamp, depth->Data());
    } catch (const std::exception& e) {
        LogError(e);
    }
    // Skeletons are written only once the depth frame is stored. The separate try keeps
    // lastRawPath_ valid if this second step fails.
    if (!lastRawPath_.empty()) {
        try {
            lastCsvPath_ = files.AppendSkeletons(stamp, ARSession::GetAllTrackables<Platform::DaDorira::ARBody>());
        } catch (const std::exception& e) {
            LogError(e);
        }
    }
    saving_ = false;
    LogDebug(lastRawPath_.empty() ? "Failed to save raw depth data\n" : "Raw depth data saved to: " + lastRawPath_ + "\n");
    LogDebug(lastCsvPath_.empty() ? "Failed to save CSV joint data\n"
                                  : "CSV joint data saved to: " + lastCsvPath_ + "\n");
    // Success needs both files; if only the depth frame was written, the panel still says that the
    // save failed.
    if (messageText_) messageText_->text = !lastRawPath_.empty() && !lastCsvPath_.empty() ? "Save Success!" : "Save failed";
    if (auto* animator = messageAnimator_.get()) animator->SetTrigger(kShowMessage);
}

// --- Frame rate -----------------------------------------------------------------------------------

Engine::Routine AppController::FrameRateRoutine() {
    // The loop has no end of its own and runs once per frame. Each pass counts one frame and hands
    // over that frame's length, which gives the meter both the number of frames and the time they
    // took.
    for (;;) {
        appFrameRate_.Count();
        appFrameRate_.Measure(Engine::Time::deltaTime());
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace Vantrix::V0::DaDorira::Sample
