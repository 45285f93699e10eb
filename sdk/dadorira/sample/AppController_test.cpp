/*
 * Runs the sample's controller in a simulated app and checks what its controls do to the streams,
 * the session's configuration, the labels and the saved files. Each test calls Make first, then
 * acts through a control or a controller method and steps frames until the effect shows. Results
 * are read back from the managers, the session, the labels and the phone's files as well as from
 * the controller. The stream events and the visualisers' switches are static and would carry over
 * from one test to the next, so the fixture resets them between tests.
 */
#include "sdk/dadorira/sample/AppController.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/DeviceFiles.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/BodySkeletonVisualiser.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"
#include "sdk/dadorira/testing/BodyScenarios.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"
#include "sdk/hand/HandData.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

using Hand::VantrixHandManager;
using Mesh::VantrixMeshManager;
using Platform::DaDorira::ARSession;
using ThirdParty::DaDoriraConnector::BodySkeletonVisualiser;
using ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer;
using ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
using ThirdParty::DaDoriraConnector::SceneMeshVisualiser;
using Tof::VantrixTofManager;
using Kind = DaDoriraSessionHandler::ARConfigKind;
namespace PhoneTesting = ThirdParty::DaDoriraConnector::Testing;

// Keys that tell Pump which of the phone's streams is to deliver frames.
constexpr const char* kTofKey = "vantrix_tof_camera2_stream";
constexpr const char* kHandKey = "vantrix_hand_camera2_tflite_stream";

// The SDK's managers on the framework's own ToF phone, the AR platform beside it on a room
// with two people facing the phone, and the controller with the controls it reads, bound as
// the scene binds them.
class AppControllerTest : public V0::Testing::StreamPhone {
protected:
    // The base sets up first, since the AR phone is added to what it prepares. The session's clock
    // is tied to the engine's time, so stepping frames also moves the platform forward and no test
    // depends on real time. The switches are cleared last because they are static and may still
    // hold what an earlier test chose.
    void SetUp() override {
        StreamPhone::SetUp();
        ThirdParty::DaDoriraConnector::RegisterDaDoriraComponents();
        phone = std::make_unique<PhoneTesting::DaDoriraTestPhone>(PhoneTesting::PeopleScenario(
            {{PhoneTesting::Stand(0, -0.5, 3, 180)}, {PhoneTesting::Stand(0, 0.5, 3, 180)}}));
        ARSession::SetClock([] { return static_cast<double>(Engine::Time::time()); });
        ClearEvents();
        BodySkeletonVisualiser::BodySkeletonEnabled = BodySkeletonVisualiser::BodyMaskEnabled = false;
        SceneMeshVisualiser::SceneMeshEnabled = false;
    }
    // The player quits while the AR phone still exists, so components shutting down can still
    // reach the platform. The phone is then released by hand: as a member it would otherwise
    // outlive the base's TearDown.
    void TearDown() override {
        player.Quit();
        ClearEvents();
        phone.reset();
        StreamPhone::TearDown();
    }
    // The events belong to the classes and not to the managers' instances, so a handler left in
    // one would still be called after its test's objects were gone.
    static void ClearEvents() {
        VantrixTofManager::ClearStreamEvents();
        VantrixTofManager::OnDetectStreamUnexpectedStop.Clear();
        VantrixHandManager::ClearStreamEvents();
        VantrixMeshManager::ClearStreamEvents();
    }

    template <class T>
    T* Control(const char* name) {
        // Every control gets a game object of its own, so GetComponent on one control can't find a
        // component of another.
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    Engine::Toggle* BoundToggle(const char* name, void (AppController::*method)(bool)) {
        auto* toggle = Control<Engine::Toggle>(name);
        // The value is set without notifying and before the listener is added, so binding a toggle
        // does not call the controller's method.
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener({controller, method});
        return toggle;
    }

    // Builds the scene in dependency order: the profile is written before the core is made, and
    // the managers, session and camera exist before the controller does. The controller's fields
    // are then filled before the single frame at the end, so that frame finds every control in
    // place. Tests change controls only after this.
    void Make() {
        WriteProfile(CameraStartOrder::Default);
        MakeCore();
        tof = Add<VantrixTofManager>();
        tof->autoloadCalibration = false;
        mesh = Add<VantrixMeshManager>();
        hands = Add<VantrixHandManager>();
        session = Engine::GameObject::Create("DaDorira")->AddComponent<DaDoriraSessionHandler>();
        auto* camera = Engine::GameObject::Create("AR Camera");
        camera->tag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        background = camera->AddComponent<BufferedBackgroundRenderer>();
        // The slider test reads this 3 back as the slider's starting value and label, which shows
        // that the controller takes the length from the background.
        background->bufferLength = 3;

        controller = Engine::GameObject::Create("Controller")->AddComponent<AppController>();
        controller->bodyDataFolder = "/sdcard/bodydata/";
        controller->MeshToggle = BoundToggle("Mesh", &AppController::MeshToggled);
        // Only created, not bound: unlike its neighbours this toggle gets no controller method
        // from the fixture.
        controller->CubeToggle = Control<Engine::Toggle>("Cube");
        controller->BodySkeletonToggle = BoundToggle("Skeleton", &AppController::BodySkeletonToggled);
        controller->BodyMaskToggle = BoundToggle("Mask", &AppController::BodyMaskToggled);
        // The controller gets no pointer to this toggle, so the fixture keeps it for the tests to
        // switch.
        sceneMesh = BoundToggle("SceneMesh", &AppController::SceneMeshToggled);
        controller->reductionLevelSlider = Control<Engine::Slider>("Reduction");
        controller->reductionLevelSlider->maxValue = 10;
        controller->reductionLevelText = Control<Engine::Text>("ReductionText");
        controller->bufferLengthSlider = Control<Engine::Slider>("Buffer");
        controller->bufferLengthSlider->minValue = 1;
        controller->bufferLengthSlider->maxValue = 10;
        controller->bufferLengthText = Control<Engine::Text>("BufferText");
        controller->timerDropdown = Control<Engine::Dropdown>("Timer");
        // The dropdown's value is an index into these options, not a number of seconds: value 1
        // selects "3" and value 0 selects "0".
        controller->timerDropdown->options({{"0", nullptr}, {"3", nullptr}});
        auto* panel = Engine::GameObject::Create("Saved");
        // The text is a child of the panel, and only the panel is handed to the controller. The
        // tests keep the text itself to read what the controller shows there.
        message = Engine::GameObject::Create("Message", &panel->transform())->AddComponent<Engine::Text>();
        controller->savedMessagePanel = panel;
        controller->LeftHandPoseMessage = Control<Engine::Text>("LeftPose");
        controller->RightHandPoseMessage = Control<Engine::Text>("RightPose");
        player.Step();
    }

    // Steps until the condition holds, at most `frames` frames.
    bool Until(const std::function<bool()>& done, int frames = 60) {
        player.RunUntil(done, frames);
        // Asked again after the last frame, so the answer describes the state the test continues
        // with, whether the run ended early or used up its frames.
        return done();
    }

    // Owned by the fixture from SetUp to TearDown. The raw pointers below are null until Make
    // fills them, and the fixture never deletes what they point to.
    std::unique_ptr<PhoneTesting::DaDoriraTestPhone> phone;
    VantrixTofManager* tof = nullptr;
    VantrixMeshManager* mesh = nullptr;
    VantrixHandManager* hands = nullptr;
    DaDoriraSessionHandler* session = nullptr;
    BufferedBackgroundRenderer* background = nullptr;
    AppController* controller = nullptr;
    Engine::Toggle* sceneMesh = nullptr;
    Engine::Text* message = nullptr;
};

// The ToF toggle decides when streams run; the mesh and hand toggles say which run with it.
TEST_F(AppControllerTest, StreamsFollowTheTofToggleAndTheHandTogglesShareTheHandStream) {
    Make();
    controller->MeshToggled(true);
    player.Step();
    // A second frame gives a start that is merely delayed the chance to show before the checks.
    player.Step();
    EXPECT_FALSE(tof->IsStreamActive());
    EXPECT_FALSE(mesh->IsStreamActive()) << "nothing starts while ToF is off";

    controller->OnTofToggled(true);
    // Starting takes a varying number of frames and is waited for, while the stops further down
    // are checked directly after the call.
    ASSERT_TRUE(Until([&] { return tof->IsStreamActive() && mesh->IsStreamActive(); }));

    controller->HandsToggled(true);
    controller->RealHandsToggled(true);
    ASSERT_TRUE(Until([&] { return hands->IsStreamActive(); }));
    // Both hand toggles are on here, so switching one off must leave the stream to the other. Only
    // the second switch-off, when neither is left, may end it.
    controller->HandsToggled(false);
    player.Step();
    EXPECT_TRUE(hands->IsStreamActive()) << "the real hands still need it";
    controller->RealHandsToggled(false);
    EXPECT_FALSE(hands->IsStreamActive());

    // The mesh toggle is still on at this point, so the mesh stream has to stop because of ToF
    // alone.
    controller->OnTofToggled(false);
    EXPECT_FALSE(controller->StreamsStarted());
    EXPECT_FALSE(mesh->IsStreamActive());
    EXPECT_FALSE(tof->IsStreamActive());
}

// An unexpected ToF stop stops everything, restarts the platform's session and, at the end of
// the tenth frame after, starts again the streams the toggles have on.
TEST_F(AppControllerTest, AnUnexpectedTofStopRestartsTheToggledStreamsTenFramesLater) {
    Make();
    controller->MeshToggled(true);
    controller->OnTofToggled(true);
    ASSERT_TRUE(Until([&] { return tof->IsStreamActive() && mesh->IsStreamActive(); }));

    // The event is raised by hand while the stream is in fact running, so the stops checked next
    // come from the controller's handler, and within this call, before any frame is stepped.
    VantrixTofManager::OnDetectStreamUnexpectedStop.Invoke(tof);
    EXPECT_FALSE(controller->StreamsStarted());
    EXPECT_FALSE(tof->IsStreamActive());
    EXPECT_FALSE(mesh->IsStreamActive());
    // Frames 1 to 9 must leave the streams stopped and the tenth must start them, so a restart one
    // frame early or late fails. StreamsStarted turns true on that frame, but the managers may
    // need more frames to become active, hence the wait at the end.
    for (int frame = 1; frame <= 9; ++frame) {
        player.Step();
        ASSERT_FALSE(controller->StreamsStarted()) << "frame " << frame;
    }
    player.Step();
    EXPECT_TRUE(controller->StreamsStarted());
    EXPECT_TRUE(Until([&] { return tof->IsStreamActive() && mesh->IsStreamActive(); }));
}

// The platform runs the body configuration while the skeleton or the mask needs it, and the
// scene mesh takes over from both.
TEST_F(AppControllerTest, BodyTogglesAndTheSceneMeshChooseTheSessionsConfiguration) {
    Make();
    EXPECT_EQ(session->ConfigType(), Kind::Body) << "the sample starts on bodies";
    EXPECT_TRUE(BodySkeletonVisualiser::BodySkeletonEnabled);
    Engine::Toggle* skeleton = controller->BodySkeletonToggle.get();
    Engine::Toggle* mask = controller->BodyMaskToggle.get();
    // The steps are switched in order, and the expected values hold after the last one. Order
    // matters: with the skeleton on first, the scene mesh clears it and switching the mesh off
    // ends on World, while a skeleton switched on after the mesh survives and the same last step
    // ends on Body.
    struct Case {
        const char* name;
        std::vector<std::pair<Engine::Toggle*, bool>> steps;
        Kind config;
        bool skeletonOn, maskOn, sceneMeshOn;
    } cases[] = {
        {"skeleton on", {{skeleton, true}}, Kind::Body, true, false, false},
        {"skeleton off", {{skeleton, true}, {skeleton, false}}, Kind::World, false, false, false},
        {"mask keeps the body configuration", {{mask, true}, {skeleton, true}, {skeleton, false}}, Kind::Body, false,
         true, false},
        {"scene mesh over the skeleton", {{skeleton, true}, {mask, true}, {sceneMesh, true}}, Kind::SceneMesh, false,
         false, true},
        {"scene mesh off after it", {{skeleton, true}, {sceneMesh, true}, {sceneMesh, false}}, Kind::World, false,
         false, false},
        {"scene mesh off with the skeleton on", {{sceneMesh, true}, {skeleton, true}, {sceneMesh, false}}, Kind::Body,
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so each starts from everything off. Resetting the toggles
        // without notifying runs no controller method, which is why the static switches have to be
        // cleared separately.
        for (Engine::Toggle* t : {skeleton, mask, sceneMesh}) t->SetIsOnWithoutNotify(false);
        BodySkeletonVisualiser::BodySkeletonEnabled = BodySkeletonVisualiser::BodyMaskEnabled = false;
        SceneMeshVisualiser::SceneMeshEnabled = false;
        // No case expects Empty, so a configuration left over from the previous case can't pass
        // for the result of this one's steps.
        session->ConfigType(Kind::Empty);
        // Unlike the reset above, this setter notifies, and so calls the controller's bound method
        // as a user's tap would.
        for (const auto& [toggle, on] : c.steps) toggle->isOn(on);
        EXPECT_EQ(session->ConfigType(), c.config);
        // The control and the static switch are compared separately: the scene mesh has to put out
        // the toggle the user sees as well as the switch the visualiser reads.
        EXPECT_EQ(skeleton->isOn(), c.skeletonOn);
        EXPECT_EQ(mask->isOn(), c.maskOn);
        EXPECT_EQ(BodySkeletonVisualiser::BodySkeletonEnabled, c.skeletonOn);
        EXPECT_EQ(BodySkeletonVisualiser::BodyMaskEnabled, c.maskOn);
        EXPECT_EQ(SceneMeshVisualiser::SceneMeshEnabled, c.sceneMeshOn);
    }
}

// The buffer slider only shows a new length; the release applies it, once. The reduction
// slider applies at once.
TEST_F(AppControllerTest, SlidersShowTheirValuesAndTheBufferLengthWaitsForTheRelease) {
    Make();
    EXPECT_EQ(controller->SelectedBufferLength(), 3) << "the background's own length";
    EXPECT_EQ(controller->bufferLengthSlider->value(), 3.0f);
    EXPECT_EQ(controller->bufferLengthText->text, "Buffer Length: 3");
    // The fixture adds no trigger to the slider itself. The test needs one to play the finger's
    // release.
    auto* release = controller->bufferLengthSlider->GetComponent<Engine::EventTrigger>();
    ASSERT_NE(release, nullptr);

    controller->bufferLengthSlider->value(5.0f);
    EXPECT_EQ(controller->bufferLengthText->text, "Buffer Length: 5");
    EXPECT_EQ(background->BufferLength(), 3) << "not before the release";
    release->On(Engine::EventTriggerType::PointerUp).Invoke(nullptr);
    EXPECT_EQ(background->BufferLength(), 5);
    // The length is changed behind the slider's back. The slider still stands at 5, so a release
    // that applied its value again would turn the 2 back into 5.
    background->BufferLength(2);
    release->On(Engine::EventTriggerType::PointerUp).Invoke(nullptr);
    EXPECT_EQ(background->BufferLength(), 2) << "a release without a change applies nothing";

    // The fraction is cut off, not rounded: 2.7 gives level 2, both in the label and in the mesh
    // manager, with no release involved.
    controller->reductionLevelSlider->value(2.7f);
    EXPECT_EQ(controller->reductionLevelText->text, "Mesh Reduction Level: 2");
    EXPECT_EQ(mesh->MeshReductionLevel(), 2);
}

// A timer of 3 counts 3, 2, 1 a second apart, ignores presses meanwhile, and saves the raw
// depth frame and the two bodies; a save without timer then appends one line, no header.
TEST_F(AppControllerTest, ACountdownSavesTheDepthFrameAndBothSkeletons) {
    Make();
    ASSERT_TRUE(Until([] { return ARSession::Status() == Platform::DaDorira::SessionStatus::RUNNING; }));
    controller->OnTofToggled(true);
    ASSERT_TRUE(Until([&] { return tof->IsStreamActive(); }));
    // An active stream need not have delivered a frame yet, and the save needs one to write.
    Pump(kTofKey);
    ASSERT_TRUE(tof->DepthData());
    // The CSV takes exactly two bodies, so a save made before both are tracked would fail.
    ASSERT_TRUE(Until([] { return ARSession::GetAllTrackables<Platform::DaDorira::ARBody>().size() == 2; }));

    controller->timerDropdown->value(1);
    controller->SaveButtonClicked();
    const float start = Engine::Time::time();
    // The list opens with the text present right after the press, so "3" has to appear at second
    // 0, before any frame is stepped.
    std::vector<std::pair<std::string, int>> shown{{message->text, 0}};
    for (int frame = 1; frame <= 4 * 30; ++frame) {
        // If this press started the countdown anew, the later texts would come at other seconds
        // than expected.
        if (frame == 15) controller->SaveButtonClicked();  // ignored: the countdown runs
        player.Step();
        // Only changes of the text are recorded, with the elapsed time rounded to the nearest
        // second: a change at 2.97 s counts as 3. The loop runs on past the save, so a further
        // text would also show up as an extra entry.
        if (message->text != shown.back().first)
            shown.push_back({message->text, static_cast<int>((Engine::Time::time() - start) + 0.5f)});
    }
    const std::vector<std::pair<std::string, int>> expected = {{"3", 0}, {"2", 1}, {"1", 2}, {"Save Success!", 3}};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(controller->Saving());

    const std::string raw = controller->LastRawPath();
    ASSERT_FALSE(raw.empty());
    // Each depth sample takes two bytes and the file has no header, so its size is exactly twice
    // the number of samples.
    EXPECT_EQ(Engine::DeviceFiles::FileSize(raw), tof->DepthData()->Data().size() * 2);
    EXPECT_EQ(Engine::DeviceFiles::ListFiles("/sdcard/bodydata").size(), 2u) << "one raw file and the CSV";
    EXPECT_TRUE(console.Contains("Raw depth data saved to: " + raw));
    EXPECT_TRUE(console.Contains("CSV joint data saved to: /sdcard/bodydata/skeleton.csv"));

    // With a timer of 0 the save is complete when the call returns, so the CSV is read without
    // stepping a frame.
    controller->timerDropdown->value(0);
    controller->SaveButtonClicked();
    EXPECT_EQ(message->text, "Save Success!");
    const auto lines = Engine::DeviceFiles::ReadAllLines("/sdcard/bodydata/skeleton.csv");
    ASSERT_TRUE(lines);
    // One header and one line from each of the two saves. Comparing rfind from position 0 with 0
    // asks whether a line begins with the text, so the last line is shown not to be a second
    // header.
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ(lines->at(0).rfind("Timestamp,0_Head_Top_X,", 0), 0u);
    EXPECT_NE(lines->at(2).rfind("Timestamp", 0), 0u);
}

// Hand frames arrive on the framework's thread; the poses reach the controller through the
// main thread's queue, and a frame after the controller went touches nothing.
TEST_F(AppControllerTest, HandPosesArriveThroughTheMainThreadAndStopWithTheController) {
    Make();
    controller->HandsToggled(true);
    controller->OnTofToggled(true);
    ASSERT_TRUE(Until([&] { return tof->IsStreamActive() && hands->IsStreamActive(); }));
    Pump(kHandKey, 3);
    // The expected poses are taken from the manager's own data, so the test holds whatever hands
    // the stream contains.
    const auto data = hands->GetHandData();
    ASSERT_TRUE(data);
    Hand::PoseIndex left{}, right{};
    data->GetPoseIndex(left, right);
    // This frame empties the main thread's queue, and only then does the controller know the
    // poses. The label is compared one frame later.
    player.Step();
    EXPECT_EQ(controller->LeftPose(), left);
    EXPECT_EQ(controller->RightPose(), right);
    player.Step();
    EXPECT_EQ(controller->RightHandPoseMessage->text, Hand::PoseIndexName(right));

    // The controller's pointer must not be used after this. The frames pumped next would reach a
    // handler that had stayed registered, and the step would run anything it had queued.
    Engine::Object::DestroyImmediate(&controller->gameObject());
    Pump(kHandKey, 2);
    player.Step();
    EXPECT_TRUE(VantrixHandManager::OnFrameArrived.empty()) << "its handler went with it";
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample
