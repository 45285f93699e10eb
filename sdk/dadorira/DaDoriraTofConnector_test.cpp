/*
 * Runs the connector against a simulated AR phone together with the ToF manager, stepping frames
 * by hand. The fixture loads the scenario and clears the static state around each test; Make,
 * RunUntilSized and StartTof then bring the parts up in that order. A player step lets the
 * connector copy a platform frame, and Pump then advances the named stream, which pulls that frame
 * through the callback. Because the two are separate, tests can count and compare single frames.
 * The last test checks the pose source of the SLAM connector alone.
 */
#include "sdk/dadorira/DaDoriraTofConnector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/Depth16.h"
#include "sdk/dadorira/DaDoriraNativeMethods.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraSlamConnector.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARSession;
using V0::Tof::VantrixTofManager;

constexpr const char* kTofKey = "vantrix_tof_camera2_stream";

std::string ScenarioPath() { return std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_hand.json"; }

// The phone of the platform's scenes: no ToF camera of the framework's own (the framework
// stand-in and the platform render the same scenario on KD-3100), or, with `tofPhone`, the
// framework's own ToF phone beside the platform.
class TofConnectorTest : public V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // With tofPhone set the variable is left alone, so the framework keeps the phone chosen by
        // the base fixture.
        if (!tofPhone) ::setenv("KVAR_SCENARIO", ScenarioPath().c_str(), 1);
        kvar::device::ScenarioError error;
        std::shared_ptr<const kvar::device::SimulatedDevice> device =
            kvar::device::SimulatedDevice::Load(ScenarioPath(), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // where resetting an empty phone pointer does nothing.
        ASSERT_TRUE(device) << error.Message();
        phone = std::make_unique<Testing::DaDoriraTestPhone>(device);
        DaDoriraNativeMethods::SetLibraryDirectory(KVAR_DADORIRA_LIBRARY_DIR);
        // The depth state is static and outlasts a test. A size left from an earlier one would
        // make RunUntilSized return before this connector had seen an image.
        DaDoriraTofConnector::ResetSharedState();
        // The event is static too, and handlers added by tests capture their local variables, so
        // they must not survive into the next test.
        VantrixTofManager::OnFrameArrived.Clear();
        V0::Hand::VantrixHandManager::ClearStreamEvents();
    }
    void TearDown() override {
        // The player quits first, while the shared state and the simulated phone that the
        // components use still exist.
        player.Quit();
        VantrixTofManager::OnFrameArrived.Clear();
        DaDoriraTofConnector::ResetSharedState();
        phone.reset();
        ::unsetenv("KVAR_SCENARIO");
        StreamPhone::TearDown();
    }

    // Core and ToF manager on "SDK"; the session handler and the connector on "DaDorira".
    void Make() {
        WriteProfile(V0::CameraStartOrder::Default);
        MakeCore();
        tof = Add<VantrixTofManager>();
        tof->autoloadCalibration = false;
        auto* object = Engine::GameObject::Create("DaDorira");
        // The handler is added before the connector, whose OnEnable throws when there is none.
        handler = object->AddComponent<DaDoriraSessionHandler>();
        auto* child = Engine::GameObject::Create("TofConnector", &object->transform());
        connector = child->AddComponent<DaDoriraTofConnector>();
    }
    // Frames until the connector knows the depth size.
    void RunUntilSized() {
        // The condition reads the static size, which the connector's coroutine sets from the first
        // usable depth image.
        player.RunUntil([] { return DaDoriraTofConnector::DepthWidth() > 0; }, 30);
        ASSERT_GT(DaDoriraTofConnector::DepthWidth(), 0);
    }
    // Starts the ToF stream through the connector and steps until it runs.
    void StartTof() {
        tof->StartStream(true);
        player.RunUntil([this] { return tof->IsStreamActive(); }, 30);
        ASSERT_TRUE(tof->IsStreamActive());
    }
    // Reads back what the manager holds, which shows whether the connector's write took effect.
    std::shared_ptr<V0::Tof::CameraConfigurationProperty> Current() {
        return tof->GetProperty<V0::Tof::CameraConfigurationProperty>();
    }

    bool tofPhone = false;
    std::unique_ptr<Testing::DaDoriraTestPhone> phone;
    VantrixTofManager* tof = nullptr;
    DaDoriraSessionHandler* handler = nullptr;
    DaDoriraTofConnector* connector = nullptr;
};

TEST_F(TofConnectorTest, StartWaitsForTheDepthSizeThenAnnouncesTheExternalFunction) {
    Make();
    // No frame has run, so both dimensions are zero and StartStream gives its "failed" answer.
    EXPECT_EQ(connector->StartStream(nullptr)->name.value_or(""), "failed") << "the size is not known yet";
    RunUntilSized();
    EXPECT_EQ(DaDoriraTofConnector::DepthWidth(), 240);
    EXPECT_EQ(DaDoriraTofConnector::DepthHeight(), 180);
    // Logged once because the coroutine leaves its loop at the first image, and AcquireDepthFrame
    // logs a size just when it differs.
    EXPECT_EQ(console.Count("ARFrame Depth 240x180"), 1u);
    EXPECT_EQ(tof->defaultColorWidth, 640) << "the platform's camera image";
    EXPECT_EQ(tof->defaultColorHeight, 480);
    player.Step();
    auto current = Current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->uid, -9997) << "the routine wrote its configuration";

    auto configuration = connector->StartStream(nullptr);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->uid, -9997);
    EXPECT_EQ(configuration->width, 240);
    EXPECT_EQ(configuration->height, 180);
    EXPECT_FLOAT_EQ(configuration->frameRate, 30.0f);
    EXPECT_EQ(configuration->name.value_or(""), "ExternalFunction");
    // This profile names no depth camera, so the id falls back to "0".
    EXPECT_EQ(configuration->cameraId.value_or(""), "0");
    EXPECT_EQ(configuration->lensFacing, 1);
    EXPECT_EQ(configuration->isCalibrated,
              tof->CalibrationSettingsStatus() != VantrixTofManager::CalibrationSettingsStatusType::BasicCalibration);
    auto calibration = tof->CalibrationSettings();
    EXPECT_EQ(calibration->depthWidth, 240);
    EXPECT_EQ(calibration->colorWidth, 640);
    EXPECT_FLOAT_EQ(configuration->intrinsics->fx, calibration->d.fx);
    EXPECT_TRUE(connector->Started());
    connector->StopStream();
    EXPECT_FALSE(connector->Started());
}

TEST_F(TofConnectorTest, DisabledBeforeTheSizeIsKnownWritesNothing) {
    tofPhone = true;  // a phone whose framework has configurations, so a write would show
    // The fixture was already set up with tofPhone false, so it is taken down and built again for
    // the flag to count.
    TearDown();
    SetUp();
    phone->Script(R"({"install": "accepted"})");  // no session comes
    Make();
    const auto before = Current();
    ASSERT_TRUE(before);
    player.RunFrames(3);
    // Disabling ends both waiting loops in ConfigureWhenReady. StartStream then answers "failed"
    // and the routine returns before its write.
    connector->enabled(false);
    player.RunFrames(3);
    const auto after = Current();
    EXPECT_EQ(after->uid, before->uid) << "no \"failed\" record written as a configuration";
    EXPECT_EQ(DaDoriraTofConnector::DepthWidth(), 0);
}

TEST_F(TofConnectorTest, DepthReachesTheToFManagerFrameForFrame) {
    Make();
    RunUntilSized();
    std::vector<std::shared_ptr<const V0::Tof::DepthData>> frames;
    // The handler keeps each delivered frame, so the loop below can check both how many arrived
    // and what they hold.
    VantrixTofManager::OnFrameArrived.Add([this, &frames](VantrixTofManager*) { frames.push_back(tof->DepthData()); });
    StartTof();
    for (int i = 0; i < 5; ++i) {
        player.Step();  // the platform's frame is copied after this frame
        const auto frame = ARSession::CurrentFrame();
        const auto depth = frame->AcquireDepthImage();
        // Cleared after the step, so that what is counted next comes from this Pump alone.
        frames.clear();
        Pump(kTofKey, 1);
        ASSERT_EQ(frames.size(), 1u) << "frame " << i;
        ASSERT_TRUE(frames[0]);
        // Equal stamps tie the delivered samples to the very platform frame they are compared
        // with.
        EXPECT_EQ(frames[0]->Timestamp(), static_cast<std::uint64_t>(frame->TimestampNs()));
        const auto& samples = frames[0]->Data();
        ASSERT_EQ(samples.size(), depth->samples.size());
        std::size_t differ = 0, withDepth = 0;
        for (std::size_t p = 0; p < samples.size(); ++p) {
            // Platform samples are in the packed Depth16 format, so they are converted to
            // millimetres before the comparison. Each mismatch adds one to the count.
            differ += samples[p] != Platform::DaDorira::Depth16::Millimetres(depth->samples[p]);
            withDepth += samples[p] > 0;
        }
        EXPECT_EQ(differ, 0u);
        // Two empty images would also match, so more than half of the samples, over 21600 of
        // 43200, must hold a depth.
        EXPECT_GT(withDepth, samples.size() / 2);
    }
    // Without a new platform frame there is no new signal and nothing to pull.
    frames.clear();
    // No player step came before this Pump, so no session update has signalled the manager.
    Pump(kTofKey, 1);
    EXPECT_TRUE(frames.empty());
}

// The framework's hand recogniser works on the platform's depth as on its own ToF frames: the
// scenario's right hand, raised in front of the phone from 1 s on, is found.
TEST_F(TofConnectorTest, TheHandStreamRecognisesTheHandFromThePlatformDepth) {
    Make();
    auto* hand = Add<V0::Hand::VantrixHandManager>();
    RunUntilSized();
    StartTof();
    hand->StartStream();
    player.RunUntil([hand] { return hand->IsStreamActive(); }, 10);
    ASSERT_TRUE(hand->IsStreamActive());
    // Manual frames of the hand stream are timed by their number: the first 45 cover the
    // time before the hand is raised.
    Pump("vantrix_hand_camera2_tflite_stream", 45);
    int found = 0;
    for (int i = 0; i < 10; ++i) {
        // The order follows the data: the step copies the platform's depth, the first Pump brings
        // it to the ToF manager, and the second lets the hand stream work on it.
        player.Step();
        Pump(kTofKey, 1);
        Pump("vantrix_hand_camera2_tflite_stream", 1);
        auto data = hand->GetHandData();
        if (data && data->Data()->handStatus == V0::Hand::HandStatus::RightHand) ++found;
    }
    // Leaves room for two misses in ten frames.
    EXPECT_GE(found, 8);
    const auto config = hand->GetProperty<V0::Hand::RecognizeConfigProperty>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->imageWidth, 240) << "the recogniser sees through the platform's depth camera";
    hand->StopStream();
}

TEST_F(TofConnectorTest, OneCopyPerPlatformFrame) {
    double now = 0;
    // The session reads its time from this variable, so the test decides when a new platform frame
    // is due.
    ARSession::SetClock([&now] { return now; });
    Make();
    now = 1.0 / 30;
    RunUntilSized();
    StartTof();
    now += 1.0 / 30;
    ARSession::UpdateSession();
    // Called directly instead of through a player step, so the test sees the result of a single
    // copy attempt.
    EXPECT_TRUE(connector->AcquireDepthFrame());
    EXPECT_EQ(DaDoriraTofConnector::LastTimestamp(), ARSession::CurrentFrame()->TimestampNs());
    // The clock has not moved since the last update, so the stamp equals the stored one and the
    // second attempt is turned down.
    ARSession::UpdateSession();  // the same frame time stamp
    EXPECT_FALSE(connector->AcquireDepthFrame());
}

TEST_F(TofConnectorTest, CallbackContract) {
    Make();
    // The sevens here and the five in the time stamp are markers: a refused call that wrote
    // anything would change them. The vector holds 240 x 180 samples, the 86400 bytes of a full
    // copy.
    std::vector<std::int16_t> out(240 * 180, 7);
    std::int64_t t = 5;
    // The null check comes before the shared state is looked at, so this message appears even
    // though nothing has been copied.
    EXPECT_FALSE(DaDoriraTofConnector::TofDaDoriraCallback(&t, nullptr));
    EXPECT_TRUE(console.Contains("function stream output array was not allocated"));
    EXPECT_FALSE(DaDoriraTofConnector::TofDaDoriraCallback(&t, out.data())) << "before the first copy";
    EXPECT_EQ(t, 5);
    EXPECT_EQ(out[0], 7);
    RunUntilSized();
    StartTof();
    player.Step();
    ASSERT_TRUE(DaDoriraTofConnector::TofDaDoriraCallback(&t, out.data()));
    EXPECT_EQ(t, ARSession::CurrentFrame()->TimestampNs());
}

TEST_F(TofConnectorTest, AnotherDepthSizeRestartsTheToFStream) {
    Make();
    RunUntilSized();
    StartTof();
    player.Step();
    // The body configuration of this phone delivers 160 x 120 depth.
    handler->BodyNoMaskTrackingConfig->depthConfiguration = 1;
    handler->ConfigType(DaDoriraSessionHandler::ARConfigKind::BodyNoMask);
    // Stops as soon as the width changes, while the buffer still holds an image of the old size.
    player.RunUntil([] { return DaDoriraTofConnector::DepthWidth() == 160; }, 30);
    EXPECT_EQ(DaDoriraTofConnector::DepthHeight(), 120);
    // Sized for the larger old image, so it has room whichever size the callback would copy.
    std::vector<std::int16_t> out(240 * 180);
    std::int64_t t = 0;
    // Refused because the buffer still has 86400 bytes while 160 x 120 needs 38400.
    EXPECT_FALSE(DaDoriraTofConnector::TofDaDoriraCallback(&t, out.data()));
    EXPECT_TRUE(console.Contains("wrong length of buffer"));
    // AcquireDepthFrame stopped and restarted the stream itself, so the test just waits for it to
    // be active again.
    player.RunUntil([this] { return tof->IsStreamActive(); }, 30);
    ASSERT_TRUE(tof->IsStreamActive());
    EXPECT_EQ(Current()->width, 160) << "the stream announces the new size";
    std::size_t pulled = 0;
    VantrixTofManager::OnFrameArrived.Add([this, &pulled](VantrixTofManager*) {
        // Counts frames of 19200 samples alone, so a leftover image of the old size would not
        // pass.
        if (tof->DepthData() && tof->DepthData()->Data().size() == 160u * 120u) ++pulled;
    });
    player.Step();
    Pump(kTofKey, 1);
    EXPECT_EQ(pulled, 1u) << "the feed goes on at the new size";
}

TEST_F(TofConnectorTest, TheCallbackIsWithdrawnBeforeTheConnectorGoes) {
    Make();
    RunUntilSized();
    StartTof();
    player.Step();
    std::atomic<bool> stop{false};
    std::atomic<int> pulled{0};
    // Plays the SDK's stream thread and pulls without pause, so the destruction below can meet a
    // call that is in progress.
    std::thread stream([&] {
        std::vector<std::int16_t> out(240 * 180);
        std::int64_t t = 0;
        while (!stop)
            if (DaDoriraTofConnector::TofDaDoriraCallback(&t, out.data())) ++pulled;
    });
    while (pulled == 0) std::this_thread::yield();
    // Destroyed after at least one successful pull. OnDestroy takes the shared lock, so it waits
    // for a copy that is under way.
    Engine::Object::DestroyImmediate(connector);
    const int atDestroy = pulled;
    std::this_thread::yield();
    // A call may finish its copy before the withdrawal yet raise the counter after it was read
    // here, hence the allowance of one.
    EXPECT_LE(pulled - atDestroy, 1) << "at most the call that was running";
    stop = true;
    stream.join();
    std::vector<std::int16_t> out(240 * 180);
    std::int64_t t = 0;
    // The shared state outlives the connector, so the callback can still be called, and the
    // withdrawn flag makes it return false.
    EXPECT_FALSE(DaDoriraTofConnector::TofDaDoriraCallback(&t, out.data()));
    EXPECT_FALSE(tof->IsStreamActive()) << "the stream it fed is stopped";
}

TEST_F(TofConnectorTest, DepthCameraIdComesFromTheDeviceAttributes) {
    // The attribute is written as a string, the form DepthCameraId accepts; a number would give
    // "0".
    WriteProfile(V0::CameraStartOrder::Default, {{"depthCameraId", "3"}});
    MakeCore();
    tof = Add<VantrixTofManager>();
    tof->autoloadCalibration = false;
    auto* object = Engine::GameObject::Create("DaDorira");
    handler = object->AddComponent<DaDoriraSessionHandler>();
    // Here the connector sits on the handler's own object, still added after it.
    connector = object->AddComponent<DaDoriraTofConnector>();
    RunUntilSized();
    ASSERT_TRUE(V0::VantrixManager::Instance()->Stream()) << "the core stream reads the device attributes";
    EXPECT_EQ(connector->StartStream(nullptr)->cameraId.value_or(""), "3");
}

TEST(DaDoriraSlamConnectorTest, ThePoseComesFromTheMainCamera) {
    // Needs no scene or session, because the answer is a constant.
    DaDoriraSlamConnector slam;
    EXPECT_EQ(slam.GetCameraPoseSource(), V0::Slam::CameraPoseSource::MainCamera);
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
