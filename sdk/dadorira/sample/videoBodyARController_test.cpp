/*
 * Runs videoBodyARController in a headless player whose simulated phone looks at an empty room
 * while a prepared film shows someone walking. Each test creates the controller through Controller
 * and then calls Step, which moves the clock by a thirtieth of a second, updates the session and
 * runs one player frame. The first step starts the video and the second delivers its first
 * picture. Frame timestamps tell which source is feeding the session, and the call log counts the
 * geometry updates.
 */
#include "sdk/dadorira/sample/videoBodyARController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/testing/FilmedVideo.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"
#include "sdk/dadorira/sample/WorldBodyARController.h"
#include "sdk/dadorira/testing/BodySampleSession.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace BodyARSample {
namespace {

using Platform::DaDorira::ARSession;
using Platform::DaDorira::VideoPlayerState;
namespace Filmed = Platform::DaDorira::Testing;

// The phone in an empty room, playing a film of a person walking (the controller's default path).
class VideoBodySampleTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Vantrix::ThirdParty::DaDoriraConnector::RegisterDaDoriraComponents();
        WriteAsset("Resources/Prefabs/SampleBody.json", Vantrix::ThirdParty::DaDoriraConnector::Testing::kSampleBodyTemplate);
        std::string error;
        // A film that cannot be made ends SetUp with a fatal failure, and googletest then skips
        // the test body.
        ASSERT_TRUE(Filmed::FilmTo(videoBodyARController::kDefaultVideoPath, 0.5, 12, error)) << error;
        ARSession::SetClock([this] { return seconds; });
        Vantrix::ThirdParty::DaDoriraConnector::Testing::StartBodySampleSession();
    }
    void TearDown() override {
        // The pointer is static and may refer to an event local to the finished test.
        WorldBodyARController::ScreenChanges = nullptr;
        PlayerTest::TearDown();
    }
    // A frame: the platform's update after the last one, as the session handler does it.
    void Step() {
        seconds += 1 / 30.0;
        ARSession::UpdateSession();
        player.Step();
    }
    // The fields are filled in before any Step, because Start reads the video path in the first
    // one.
    videoBodyARController* Controller(const std::string& path = videoBodyARController::kDefaultVideoPath) {
        auto* c = Engine::GameObject::Create("Sample")->AddComponent<videoBodyARController>();
        c->bodyTemplate = "Prefabs/SampleBody";
        c->videoPath = path;
        return c;
    }

    Engine::Testing::TempDeviceRoot root;
    // The room has nobody in it, so a body that turns up can only come from the film.
    Vantrix::ThirdParty::DaDoriraConnector::Testing::DaDoriraTestPhone phone{Filmed::DeviceOf(Filmed::kEmptyWorld)};
    double seconds = 0;
};

TEST_F(VideoBodySampleTest, StartPlaysTheVideoInPortraitAndTheBodiesInItAreSpawned) {
    auto* controller = Controller();
    Step();  // starts: the session takes the video's frames from the next update on
    ASSERT_TRUE(controller->VideoSource());
    EXPECT_EQ(controller->VideoSource()->State(), VideoPlayerState::Playing);
    EXPECT_EQ(ARSession::CallLog().lastOrientation, Engine::ScreenOrientation::Portrait);
    // The one call is Start's own, as no screen-change event is set in this test.
    EXPECT_EQ(ARSession::CallLog().displayGeometry, 1);
    EXPECT_TRUE(controller->Bodies().empty()) << "nobody in the room";
    Step();
    EXPECT_EQ(ARSession::CurrentFrame()->TimestampNs(), 500'000'000) << "the video's first picture";
    ASSERT_EQ(controller->Bodies().size(), 1u) << "the person walking in the video";
    auto* visualizer = controller->GetComponentInChildren<Common::BodySkeletonVisualizer>();
    ASSERT_NE(visualizer, nullptr);
    EXPECT_EQ(visualizer->Body(), controller->Bodies()[0]);
    Step();
    // Bodies lists only what the latest step found new, so it empties on the next frame although
    // the person is still in the film.
    EXPECT_TRUE(controller->Bodies().empty()) << "spawned once";

    Engine::Object::DestroyImmediate(&controller->gameObject());
    EXPECT_EQ(ARSession::CameraFeed(), nullptr) << "the camera again";
}

TEST_F(VideoBodySampleTest, GoingToTheBackgroundAndComingBackLeavesTheVideoPlaying) {
    auto* controller = Controller();
    Step();
    Step();
    player.Pause();
    EXPECT_TRUE(controller->VideoPaused());
    EXPECT_EQ(controller->VideoSource()->State(), VideoPlayerState::Paused);
    const auto held = ARSession::CurrentFrame();
    // Time moves on by a whole second and the session is updated directly, without a player frame,
    // to show that a paused film ignores the clock.
    seconds += 1;
    ARSession::UpdateSession();
    EXPECT_EQ(ARSession::CurrentFrame(), held) << "the picture holds while paused";
    player.Resume();
    EXPECT_FALSE(controller->VideoPaused());
    EXPECT_EQ(controller->VideoSource()->State(), VideoPlayerState::Playing);
    Step();
    // One picture after the held one: 500,000,000 ns plus a thirtieth of a second, 33,333,333 ns.
    // The second spent paused is not skipped over in the film.
    EXPECT_EQ(ARSession::CurrentFrame()->TimestampNs(), 533'333'333) << "on from the picture after the held one";
}

TEST_F(VideoBodySampleTest, ScreenChangesReachTheDisplayGeometryWhileTheControllerLives) {
    WorldBodyARController::ScreenChangeEvent screen;
    WorldBodyARController::ScreenChanges = &screen;
    auto* controller = Controller();
    Step();
    screen.Invoke(2340, 1080);
    // Two calls: one made by Start for the current screen size, one by the event.
    EXPECT_EQ(ARSession::CallLog().displayGeometry, 2);
    Engine::Object::DestroyImmediate(&controller->gameObject());
    EXPECT_TRUE(screen.empty()) << "the handler went with the controller";
}

TEST_F(VideoBodySampleTest, AMissingVideoIsThePlatformsToReport) {
    auto* controller = Controller("/storage/emulated/0/DCIM/Camera/none.mp4");
    Step();
    Step();
    // The source object exists even though the file does not; the failure shows in its state, not
    // as an exception from its creation.
    EXPECT_EQ(controller->VideoSource()->State(), VideoPlayerState::Error);
    const auto errors = console.Count("couldn't be opened");
    // Counted after two steps, so the second one did not log the failure again.
    EXPECT_EQ(errors, 1u) << console.Text();
    EXPECT_TRUE(console.ContainsError("DA Dorira: the video source '/storage/emulated/0/DCIM/Camera/none.mp4'"))
        << console.Text();
    // The expected time is the latest whole thirtieth of a second. After two steps that is 2 / 30
    // s, or 66,666,667 ns; the small addition keeps a sum that lands just under a whole number
    // from being floored to the frame before.
    EXPECT_EQ(ARSession::CurrentFrame()->TimestampNs(), std::llround(std::floor(seconds * 30 + 1e-6) * 1e9 / 30))
        << "the camera's frames";
}

}  // namespace
}  // namespace BodyARSample
