/*
 * Drives the SLAM manager on a simulated phone and checks parsing, tracking, playback and the
 * choice of pose source. The fixture writes the tracker templates and the phone's path, makes the
 * core manager and a main camera, and collects events and statuses through the manager's static
 * events. A test calls Make, starts a stream or a playback, pumps a known number of frames and
 * then reads the published SlamData, the tracker or the camera. Poses are posted to the main
 * thread, so a test that looks at the camera steps the player once more before it does.
 */
#include "sdk/slam/VantrixSlamManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/slam/GyroPoseTracker.h"
#include "sdk/slam/IExternalSlamConnector.h"
#include "sdk/slam/MainCameraPoseTracker.h"
#include "sdk/slam/SlamComponents.h"
#include "sdk/testing/FreeFrames.h"
#include "sdk/testing/StreamPhone.h"

namespace Vantrix::V0::Slam {
namespace {

// Answers MainCamera, which differs from the manager's initial Gyro, so a changed source shows
// that the connector was asked.
class Connector : public Engine::Component, public IExternalSlamConnector {
public:
    CameraPoseSource GetCameraPoseSource() override { return CameraPoseSource::MainCamera; }
};

// The SLAM manager on the simulated phone, with the two tracker templates packaged and a main
// camera. The phone stands still for a second, then is pressed against the south wall (the lens
// covered) for a second, then looks into the room again.
class SlamManagerTest : public Testing::StreamPhone {
protected:
    // The templates, the scenario file and its environment variable are all in place before
    // MakeCore runs, and the event handlers are added last.
    void SetUp() override {
        StreamPhone::SetUp();
        Engine::RegisterRenderComponents();
        RegisterSlamComponents();
        // The events are static and outlive a single manager, so handlers left by an earlier test
        // would run here too.
        VantrixSlamManager::ClearStreamEvents();
        WriteResource("Prefabs/GyroPoseTracker.json",
                      R"({"name": "GyroPoseTracker", "components": [{"type": "Vantrix::V0::Slam::GyroPoseTracker"}]})");
        WriteResource("Prefabs/MainCameraPoseTracker.json",
                      R"({"name": "MainCameraPoseTracker", "components": [{"type": "Vantrix::V0::Slam::MainCameraPoseTracker"}]})");
        scenario = root.path() / "covered.json";
        // Pairs of equal key points hold the phone still, and the 0.01 s between pairs makes the
        // move a jump. At z 1.89 the lens is 0.11 m from the wall at z 2, which covers it from
        // second 1 to second 2. The height is 1.3 at every point.
        std::ofstream(scenario) << R"({"version": 1, "seed": 3, "duration": 4,
          "room": {"min": [-2.5, 0, -3], "max": [2.5, 2.6, 2]},
          "phone": {"track": [
            {"t": 0.0, "position": [0, 1.3, 0], "look_at": [0, 1.3, -3]},
            {"t": 0.99, "position": [0, 1.3, 0], "look_at": [0, 1.3, -3]},
            {"t": 1.0, "position": [0, 1.3, 1.89], "look_at": [0, 1.3, 3]},
            {"t": 2.0, "position": [0, 1.3, 1.89], "look_at": [0, 1.3, 3]},
            {"t": 2.01, "position": [0, 1.3, 0], "look_at": [0, 1.3, -3]},
            {"t": 4.0, "position": [0, 1.3, 0], "look_at": [0, 1.3, -3]}]}})";
        ::setenv("KVAR_SCENARIO", scenario.c_str(), 1);
        core = MakeCore();
        camera = Engine::GameObject::Create("Main Camera");
        camera->tag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        VantrixSlamManager::OnStreamStarted.Add([this](VantrixSlamManager*) { events.push_back("started"); });
        VantrixSlamManager::OnStreamStopped.Add([this](VantrixSlamManager*) { events.push_back("stopped"); });
        // A frame adds a status only when the manager has published data, so the size of
        // `statuses` counts the frames that arrived with data.
        VantrixSlamManager::OnFrameArrived.Add([this](VantrixSlamManager* m) {
            if (auto d = m->SlamData()) statuses.push_back(d->Status);
        });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are removed before the base class takes the
        // scene down.
        VantrixSlamManager::ClearStreamEvents();
        StreamPhone::TearDown();
        ::unsetenv("KVAR_SCENARIO");
    }

    // The template path is set before the first engine frame, so the manager never runs a frame
    // without it. The stream is not started here; each test does that itself.
    VantrixSlamManager* Make() {
        auto* m = Add<VantrixSlamManager>();
        m->trackerObject = "Prefabs/GyroPoseTracker";
        player.Step();
        return m;
    }

    // Builds one record with timestamp 7 and parses it. `bytes` is taken by value and lives until
    // the SlamData has been constructed; an empty record is passed as a null pointer with size 0.
    static std::shared_ptr<SlamData> Parse(std::vector<std::uint8_t> bytes) {
        quillbex_raw_data raw{bytes.empty() ? nullptr : bytes.data(), static_cast<intptr_t>(bytes.size()), "slam_data", 7};
        return std::make_shared<SlamData>(Quillbex::RawData(raw));
    }

    std::filesystem::path scenario;
    VantrixManager* core = nullptr;
    Engine::GameObject* camera = nullptr;
    std::vector<std::string> events;
    std::vector<SlamStatus> statuses;
};

TEST_F(SlamManagerTest, RecordsParseAsTheirLengthSays) {
    // Seven floats fill bytes 0 to 27 and the status is byte 28, which makes 29 bytes. The first
    // three floats are the position; the last four are a unit rotation with w last (0.25 + 0.75 =
    // 1), a turn of 60 degrees about z.
    std::vector<std::uint8_t> record(29, 0);
    const float v[7] = {1, 2, 3, 0, 0, 0.5f, 0.8660254f};
    std::memcpy(record.data(), v, sizeof(v));
    record[28] = 2;
    auto tracking = Parse(record);
    ASSERT_TRUE(tracking->Data);
    EXPECT_EQ(tracking->Status, SlamStatus::Tracking);
    EXPECT_FLOAT_EQ(tracking->Data->Position().z, 3);
    EXPECT_FLOAT_EQ(tracking->Data->Rotation().w, 0.8660254f);
    EXPECT_EQ(tracking->Timestamp(), 7u);

    // An empty record is not an error: it gives a SlamData without a pose and with status Idle.
    auto empty = Parse({});
    EXPECT_FALSE(empty->Data);
    EXPECT_EQ(empty->Status, SlamStatus::Idle);

    // With 33 bytes there are eight four-byte values and the status is byte 32. The 9 in byte 28
    // would show up as the status if it were read at a fixed offset instead of from the end.
    std::vector<std::uint8_t> longer(33, 0);
    std::memcpy(longer.data(), v, sizeof(v));
    longer[28] = 9;  // an eighth value, ignored
    longer[32] = 3;
    auto lost = Parse(longer);
    EXPECT_EQ(lost->Status, SlamStatus::Lost);
    EXPECT_FLOAT_EQ(lost->Data->Position().x, 1);

    // A record that is neither empty nor at least 29 bytes long throws, here with 20 bytes.
    EXPECT_THROW(Parse(std::vector<std::uint8_t>(20, 0)), std::invalid_argument);
}

TEST_F(SlamManagerTest, TheStreamFollowsThePhoneAndIsLostWhileCovered) {
    VantrixSlamManager* m = Make();
    m->StartStream();
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    ASSERT_TRUE(m->Tracker());
    EXPECT_EQ(m->Tracker()->transform().parent(), &camera->transform()) << "the tracker hangs under the main camera";
    // The core manager's own pose tracking is switched on with the stream; the end of this test
    // checks that stopping switches it off again.
    EXPECT_TRUE(core->autoTrackCameraPose);
    auto source = m->Stream()->GetProperty<CameraPoseSourceProperty>();
    EXPECT_EQ(source->cameraPoseSource, CameraPoseSource::Gyro) << "written at the start in the Default run mode";

    Pump("vantrix_slam_camera2_stream", 120);  // 4 s at 30 per second
    ASSERT_EQ(statuses.size(), 120u);
    // Turns a time into the index of the last frame up to it: 1.5 s gives 45 - 1 = 44. The time
    // must be at least one frame, since 0 would wrap below zero, and at most 4 s, which gives
    // index 119. The size check above keeps the access in range.
    auto at = [&](double seconds) { return statuses[static_cast<size_t>(seconds * 30) - 1]; };
    EXPECT_EQ(at(0.2), SlamStatus::Initialising);
    // The phone stands still for the whole first second, so the change from Initialising to
    // Tracking between 0.2 s and 0.8 s comes from the start-up of tracking and not from a
    // movement.
    EXPECT_EQ(at(0.8), SlamStatus::Tracking);
    EXPECT_EQ(at(1.5), SlamStatus::Lost) << "the lens is against the wall";
    EXPECT_EQ(at(3.0), SlamStatus::Tracking) << "relocalised";
    const auto pose = m->SlamData()->Data;
    // Looking north from 1.3 m high, at the room's centre: the engine's z is the world's mirrored.
    EXPECT_NEAR(pose->Position().y, 1.3, 0.02);
    // The last key points put the phone back at z 0, so the pose after relocalising must agree
    // with the place it had before the wall.
    EXPECT_NEAR(pose->Position().z, 0.0, 0.02);
    EXPECT_NEAR(pose->Rotation().w, 1.0, 0.01) << "looking north is the engine's forward";

    m->StopStream();
    EXPECT_EQ(events.back(), "stopped");
    EXPECT_FALSE(m->Tracker());
    EXPECT_FALSE(core->autoTrackCameraPose);
}

// In the MultiNode run mode the tracker carries poses to the main camera from the framework's
// thread while its first run happens on the main thread: the context it posts to must not be
// rewritten under the handler's feet (a race ThreadSanitizer sees).
TEST_F(SlamManagerTest, PosesArrivingDuringTheTrackersFirstRunReachTheCamera) {
    // The run mode is set before the manager exists, so the manager and its tracker see MultiNode
    // from their first frame.
    core->runtimeSettings->runMode = RunMode::MultiNode;
    VantrixSlamManager* m = Make();
    // The handler below keeps a reference to this local. It stays registered until TearDown, so
    // the stream has to be stopped before the test returns.
    Testing::FreeFrames frames(*standIn, {"vantrix_slam_camera2_stream"});
    VantrixSlamManager::OnFrameArrived.Add([&frames](VantrixSlamManager*) { frames.Arrived(0); });
    m->StartStream();
    ASSERT_TRUE(m->Tracker());
    // Each round runs one engine frame and then waits for another stream frame, so main-thread
    // work and arriving frames keep overlapping for 20 rounds.
    for (int i = 0; i < 20; ++i) {
        player.Step();  // the tracker's first run, then the posted poses
        ASSERT_TRUE(frames.WaitForMore(0));
    }
    m->StopStream();
    player.Step();
    // The height is the same at every key point of the scenario, so the check holds whichever
    // frame was the last to arrive.
    EXPECT_NEAR(camera->transform().position().y, 1.3, 0.05) << "the posted poses moved the camera";
}

TEST_F(SlamManagerTest, AnExternalConnectorChoosesTheSourceAndTwoAreRefused) {
    VantrixSlamManager* m = Make();
    // The connector sits on an object of its own, so the manager has to find it in the scene and
    // not among its own components.
    auto* first = Engine::GameObject::Create("DaDorira")->AddComponent<Connector>();
    player.Step();
    m->StartStream();
    EXPECT_EQ(m->CameraPoseSource(), CameraPoseSource::MainCamera);
    EXPECT_NE(console.Text().find("[VantrixSlam] cameraPoseSource updated to MainCamera by Connector."), std::string::npos)
        << console.Text();
    ASSERT_TRUE(m->Tracker());
    // Make set the Gyro template, so this component shows that the connector's source replaced
    // `trackerObject` before the tracker was made.
    EXPECT_TRUE(m->Tracker()->GetComponent<MainCameraPoseTracker>());
    m->StopStream();
    player.Step();

    Engine::GameObject::Create("Other")->AddComponent<Connector>();
    player.Step();
    // The first run left its started and stopped events here. Without clearing them the empty
    // check below could not show that the refused start raised none.
    events.clear();
    EXPECT_THROW(m->StartStream(), Quillbex::ApiException);
    EXPECT_NE(console.Text().find("[VantrixSlam] multiple external slam connectors are found."), std::string::npos);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m->Tracker());
    EXPECT_FALSE(m->IsStreamActive());
    (void)first;
}

TEST_F(SlamManagerTest, ARecordingPlaysAndMovesTheMainCamera) {
    VantrixSlamManager* m = Make();
    m->StartStream();
    std::filesystem::create_directories(root.Host("/sdcard"));
    auto record = std::make_shared<Quillbex::RecordProperty>();
    // The same property object switches recording on and, with Enabled false, off again. Recording
    // ends before the stream stops.
    record->Enabled = true;
    record->Path = "/sdcard/slam";
    m->SetProperty(record);
    Pump("vantrix_slam_camera2_stream", 20);
    record->Enabled = false;
    m->SetProperty(record);
    m->StopStream();
    // Drops the statuses of the live stream, so the count of 20 below is made of playback frames
    // alone.
    statuses.clear();

    m->StartPlayback("/sdcard/slam");
    ASSERT_TRUE(m->IsPlaying());
    ASSERT_TRUE(m->Tracker());
    Pump("player_slam_stream", 20);
    player.Step();  // the posted pose reaches the camera
    ASSERT_EQ(statuses.size(), 20u);
    const auto pose = m->SlamData()->Data;
    // The camera is compared with the published pose and not with the scenario, so the narrow
    // tolerance tests only the way from the stream to the camera.
    EXPECT_NEAR(camera->transform().position().y, pose->Position().y, 1e-5);
    EXPECT_NEAR(camera->transform().position().z, pose->Position().z, 1e-5);
    m->StopPlayback();
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_FALSE(m->Tracker());
}

// No stream is started. The request reaches the core manager because the streams are not paused;
// paused and without a playback it would return null.
TEST_F(SlamManagerTest, ACameraPoseIsAnsweredByTheCoreManager) {
    VantrixSlamManager* m = Make();
    auto pose = m->GetProperty<CameraPoseProperty>();
    ASSERT_TRUE(pose);
    EXPECT_FALSE(standIn->IsOpen("vantrix_slam_camera2_stream")) << "no SLAM stream is needed for it";
}

}  // namespace
}  // namespace Vantrix::V0::Slam
