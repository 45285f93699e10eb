#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/hand/HandTypes.h"
#include "sdk/streams/FrameRateMeter.h"

namespace Engine {
class Animator;
class Button;
class Dropdown;
class EventTrigger;
class GameObject;
class Material;
class Renderer;
class Slider;
class Text;
class Toggle;
struct PointerEventData;
}  // namespace Engine

namespace Vantrix::V0::Hand {
class HandModel;
class RealHandModel;
class VantrixHandManager;
}  // namespace Vantrix::V0::Hand

namespace Vantrix::V0::Tof {
class CameraConfigurationProperty;
class VantrixTofManager;
}  // namespace Vantrix::V0::Tof

namespace Vantrix::ThirdParty::DaDoriraConnector {
class DaDoriraSessionHandler;
class DaDoriraTofConnector;
}  // namespace Vantrix::ThirdParty::DaDoriraConnector

namespace Vantrix::V0::DaDorira::Sample {

// The debug screen of the SDK's sample scene on an AR-platform phone: its toggles, sliders and
// drop-downs switch the SDK's ToF, mesh and hand streams and the platform's visualisers on and
// off; it shows the frame rates, the SDK and connector versions and both hands' poses; it
// restarts everything after an unexpected stop of the ToF stream; and its save button writes
// the newest raw depth frame and the two tracked bodies' skeletons under "/bodydata/" of the
// app's persistent data folder (BodyDataFiles), after an optional countdown.
//
// Threads: the hand handler runs on the hand stream's thread; it touches nothing of this
// component and only posts the newest hand data to the main thread, where a step updates the
// poses while the controller lives. Everything else runs on the main thread. Handlers of
// class-wide events and listeners of the controls are removed when the controller goes.
class AppController : public Engine::Component {
public:
    // --- Editor-set references ----------------------------------------------------------------
    Engine::Ref<Engine::Text> fpsMessageHand;
    Engine::Ref<Engine::Text> fpsMessageMesh;
    Engine::Ref<Engine::Text> fpsMessageApp;
    Engine::Ref<Engine::Text> versionText;
    Engine::Ref<Engine::Renderer> DynamicMeshRenderer;
    std::shared_ptr<Engine::Material> OcclusionMaterial;  // scene content; not used here
    std::shared_ptr<Engine::Material> DepthMaterial;      // scene content; not used here
    Engine::Ref<Engine::Renderer> DebugPlane;
    std::vector<Engine::Ref<Engine::Renderer>> Pointclouds;
    Engine::Ref<Engine::Text> reductionLevelText;
    Engine::Ref<Engine::Slider> reductionLevelSlider;
    Engine::Ref<Engine::Text> bufferLengthText;
    Engine::Ref<Engine::Slider> bufferLengthSlider;
    Engine::Ref<Engine::Dropdown> handMaterialDropdown;
    Engine::Ref<Engine::Dropdown> runtimeModeDropdown;
    Engine::Ref<Engine::Dropdown> runtimeModeAfterDropdown;
    Engine::Ref<Engine::Button> StartButton;  // scene content; not used here
    Engine::Ref<Engine::Button> StopButton;   // scene content; not used here
    Engine::Ref<Engine::Toggle> MeshToggle;
    Engine::Ref<Engine::Toggle> CubeToggle;
    Engine::Ref<Engine::Toggle> TestOcclusion;
    Engine::Ref<Engine::Toggle> DepthMap;
    Engine::Ref<Engine::Toggle> BodySkeletonToggle;
    Engine::Ref<Engine::Toggle> BodyMaskToggle;
    Engine::Ref<ThirdParty::DaDoriraConnector::DaDoriraSessionHandler> dadoriraSession;  // not used here
    Engine::Ref<ThirdParty::DaDoriraConnector::DaDoriraTofConnector> tofConnector;       // not used here
    Engine::Ref<Engine::Text> FrameRateText;
    Engine::Ref<Engine::GameObject> rawDepthView;
    Engine::Ref<Engine::Text> engineVersionText;
    Engine::Ref<Engine::Text> LeftHandPoseMessage;
    Engine::Ref<Engine::Text> RightHandPoseMessage;
    Engine::Ref<Hand::RealHandModel> realHand;
    Engine::Ref<Hand::HandModel> LeftHand;
    Engine::Ref<Hand::HandModel> RightHand;
    Engine::Ref<Engine::GameObject> savedMessagePanel;
    Engine::Ref<Engine::Dropdown> timerDropdown;

    static void DeclareFields(Engine::FieldList<AppController>& f);
    // The methods the scene's controls name (PersistentCallRegistry), and the component type.
    static void Register();

    AppController();
    ~AppController() override;

    // --- Bound to the scene's controls (main thread) -------------------------------------------
    void OnTofToggled(bool on);
    // Nothing while the streams are started; else ToF, then the mesh and hand streams that
    // their toggles have on.
    void StartStreams(std::shared_ptr<Tof::CameraConfigurationProperty> configuration, bool isProcessTexture);
    // Nothing unless started; else the mesh and hand streams that run, then ToF (a restart).
    void StopStreams();
    void HandsToggled(bool on);
    void RealHandsToggled(bool on);
    void PlanesToggled(bool on);
    void FeaturePointsToggled(bool on);
    // The platform runs the body configuration while the skeleton or the mask needs it.
    void BodySkeletonToggled(bool on);
    void BodyMaskToggled(bool on);
    // On: both body toggles go off (when the skeleton was on) and the session runs the scene
    // mesh configuration; off: back to the body configuration when the skeleton was on.
    void SceneMeshToggled(bool on);
    void DepthToggled(bool on);
    void MeshToggled(bool on);
    void DebugPlaneToggled(bool on);
    void RuntimeModeDropdownSelected(int index);
    void RuntimeModeAfterDropdownSelected(int index);
    void ReductionLevelChanged(float value);
    void BufferLengthChanged(float value);
    void OnBufferLengthSliderRelease();
    // Ignored while a save or its countdown runs, or while the platform's session is not
    // RUNNING. The timer drop-down's option text is the countdown in whole seconds.
    void SaveButtonClicked();

    float RecordingFrameRate() const { return recordingFrameRate_; }
    // Also shows the value, cut to an integer, in FrameRateText.
    void RecordingFrameRate(float value);
    bool LoopRecording() const { return loopRecording_; }
    void LoopRecording(bool value) { loopRecording_ = value; }

    // --- State (tests, reports) ----------------------------------------------------------------
    bool StreamsStarted() const { return streamsStarted_; }
    bool Saving() const { return saving_; }
    Hand::PoseIndex LeftPose() const { return leftPose_; }
    Hand::PoseIndex RightPose() const { return rightPose_; }
    int SelectedBufferLength() const { return selectedBufferLength_; }
    float AppFrameRate() const { return appFrameRate_.FrameRate(); }
    // What the last save wrote: the phone paths, empty for a step that failed.
    const std::string& LastRawPath() const { return lastRawPath_; }
    const std::string& LastCsvPath() const { return lastCsvPath_; }
    // The body-data folder (a phone path ending in "/"); the persistent data folder's
    // "/bodydata/" unless a test set another.
    std::string bodyDataFolder;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine FrameRateRoutine();
    Engine::Routine RestartRoutine();
    Engine::Routine CountdownRoutine(int seconds);
    void OnDetectStreamUnexpectedStop(Tof::VantrixTofManager* sender);
    void HandMaterialSelected(int index);
    void BufferSliderReleased(Engine::PointerEventData* data);
    // While the streams run: on starts the hand stream, off stops it unless the other hand
    // toggle still needs it.
    void FollowHandToggle(bool on, bool otherHandsOn);
    void SetConfig(int kind);
    void ShowMessage(const std::string& text);
    void Save();
    void UnbindControls();

    bool handsOn_ = false;
    bool realHandsOn_ = false;
    bool meshOn_ = false;
    bool streamsStarted_ = false;
    bool loopRecording_ = false;
    float recordingFrameRate_ = 30;
    Hand::PoseIndex leftPose_ = Hand::PoseIndex::None;
    Hand::PoseIndex rightPose_ = Hand::PoseIndex::None;
    bool saving_ = false;
    Engine::Ref<Engine::Animator> messageAnimator_;
    Engine::Ref<Engine::Text> messageText_;
    int selectedBufferLength_ = 2;
    bool bufferLengthChanged_ = false;
    // The app's own frames per second, over the frames' scaled lengths.
    FrameRateMeter appFrameRate_;
    std::string lastRawPath_, lastCsvPath_;

    // The hand handler: a lambda holding only the main thread's context and a weak reference to
    // this controller, so that a raise already under way when the controller goes finds nothing
    // to touch. Kept to be removed again.
    Engine::Delegate<void(Hand::VantrixHandManager*)> handHandler_;
    bool subscribed_ = false;
    // Where the buffer slider's release is heard (found on the slider's object, or added).
    Engine::Ref<Engine::EventTrigger> releaseTrigger_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
