#include "sdk/hand/VantrixHandManager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/core/CoreProperties.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/testing/FreeFrames.h"
#include "sdk/testing/StreamPhone.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"
#include "engine/core/DeviceFiles.h"

namespace Vantrix::V0::Hand {
namespace {

using Lib = VantrixHandManager::NeuralNetworkLibrary;

class HandManagerTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        ClearEvents();
    }
    void TearDown() override {
        ClearEvents();
        StreamPhone::TearDown();
    }
    static void ClearEvents() {
        VantrixHandManager::ClearStreamEvents();
        VantrixHandManager::OnGestureEstimated.Clear();
        VantrixHandManager::OnGestureEstimatedDefault.Clear();
        VantrixHandManager::OnReplacedModelFile.Clear();
        HandCalc::OnLeftHandPointsCalculated.Clear();
        HandCalc::OnRightHandPointsCalculated.Clear();
    }
    // The core manager with the capability it reports; the hand manager beside it.
    VantrixHandManager* Make(const nlohmann::json& attributes, bool qualcomm) {
        WriteProfile(CameraStartOrder::Default, attributes);
        VantrixManager* core = MakeCore();
        core->Stream();
        if (auto capability = core->CurrentDeviceCapability()) capability->isQualcommSupports = qualcomm;
        return Add<VantrixHandManager>();
    }
    // Starts a ToF stream of the framework, which the hand recogniser works on.
    void StartTof() {
        tof_ = VantrixManager::Instance()->QuillbexCore().OpenStream("vantrix_tof_camera2_stream");
        tof_->Start();
    }
    void TearDownTof() {
        if (tof_) tof_->Dispose();
    }
    std::shared_ptr<Quillbex::Stream> tof_;
};

// The device profile names the library on a phone with the SNPE build; without it, or when
// SNPE cannot be opened, the TFLite stream is used on the CPU.
TEST_F(HandManagerTest, LibraryDetectionAndTheSnpeFallback) {
    struct Case {
        const char* name;
        nlohmann::json attributes;
        bool qualcomm;
        std::string_view key;
        RuntimeMode runtime;
        bool snpeSupported;
    };
    const Case cases[] = {
        {"profile names TFLite", {{"DefaultHandLibrary", "TFLite"}}, true, VantrixHandManager::TfliteStreamKey,
         RuntimeMode::Gpu, true},
        {"SNPE cannot be opened here", {{"DefaultHandLibrary", "SNPE"}}, true, VantrixHandManager::TfliteStreamKey,
         RuntimeMode::Cpu, false},
        {"no SNPE-capable chip", {{"DefaultHandLibrary", "SNPE"}}, false, VantrixHandManager::TfliteStreamKey,
         RuntimeMode::Cpu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VantrixHandManager* hand = Make(c.attributes, c.qualcomm);
        ASSERT_TRUE(hand->Stream());
        EXPECT_EQ(hand->GetStreamKey(), c.key);
        EXPECT_EQ(hand->runtimeMode, c.runtime);
        EXPECT_EQ(hand->runtimeModeAfter, c.runtime);
        EXPECT_EQ(hand->snpeSupported, c.snpeSupported);
        EXPECT_EQ(hand->nnlib, Lib::TFLite);
        EXPECT_TRUE(hand->PropertyChanged());
        EXPECT_TRUE(standIn->IsOpen("vantrix_hand_camera2_tflite_stream"));
        Engine::Object::DestroyImmediate(sdk);
        sdk = nullptr;
    }
}

TEST_F(HandManagerTest, AConfigurationIsClampedBeforeItIsWritten) {
    VantrixHandManager* hand = Make(nlohmann::json::object(), false);
    auto config = std::make_shared<RecognizeConfigProperty>();
    config->regionThreads = 0;
    config->pointThreads = 9;
    hand->SetProperty(config);
    EXPECT_EQ(config->regionThreads, 1);
    EXPECT_EQ(config->pointThreads, 4);
    const auto read = hand->GetProperty<RecognizeConfigProperty>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->regionThreads, 1);
    EXPECT_EQ(read->pointThreads, 4);
    EXPECT_TRUE(read->isSetThreads);
    EXPECT_EQ(read->imageWidth, 320);  // the framework's
}

// The retrying start waits a frame, pushes the settings and starts; every ToF frame then
// brings a new HandData, and a setting written pushes the configuration on the next frame.
TEST_F(HandManagerTest, FramesArriveAsNewHandDataAndSettingsArePushed) {
    VantrixHandManager* hand = Make(nlohmann::json::object(), false);
    int started = 0, arrived = 0, points = 0;
    VantrixHandManager::OnStreamStarted.Add([&](VantrixHandManager*) { ++started; });
    VantrixHandManager::OnFrameArrived.Add([&](VantrixHandManager*) { ++arrived; });
    HandCalc::OnRightHandPointsCalculated.Add([&](HandCalc::PointArray, HandStatus) { ++points; });
    hand->StartStream();
    EXPECT_FALSE(hand->IsStreamActive());
    player.Step();
    ASSERT_TRUE(hand->IsStreamActive());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(console.Contains("[Vantrix] VantrixHandManager trying start stream #0"));

    StartTof();
    Pump("vantrix_hand_camera2_tflite_stream", 2);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(points, 2);
    std::shared_ptr<const HandData> first = hand->GetHandData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Type(), "hand_data");
    Pump("vantrix_hand_camera2_tflite_stream");
    EXPECT_NE(hand->GetHandData(), first) << "every frame is a new object";

    hand->IntervalFramesNotRecognized(7);
    player.Step();
    EXPECT_FALSE(hand->PropertyChanged());
    EXPECT_EQ(hand->GetProperty<RecognizeConfigProperty>()->intervalFramesNotRecognized, 7);
    EXPECT_TRUE(console.Contains("intervalFramesNotRecognized: 7    framesForDetectNoHands:10"));
    hand->StopStream();
    EXPECT_FALSE(hand->IsStreamActive());
    TearDownTof();
}

// Without a model the gesture side stays off, even when estimation is switched on.
TEST_F(HandManagerTest, WithoutAModelNoGestureRecognitionIsMade) {
    VantrixHandManager* hand = Make(nlohmann::json::object(), false);
    hand->autoStartGestureEstimation = true;
    player.Step();
    EXPECT_TRUE(hand->GestureInitialized());
    EXPECT_FALSE(hand->GestureRingBufferLeft());
    EXPECT_FALSE(hand->IsEstimating());
    EXPECT_TRUE(console.Contains("File not existing. Creating new one"));
}

// The packaged model's input size sets the poses per gesture; a model asking for more poses
// than the sampling holds (10) is refused with a clear error and no estimation is set up.
TEST_F(HandManagerTest, TheModelsInputSizeSetsThePosesPerGesture) {
    struct Case {
        int inputs;
        bool accepted;
        int poses;
    };
    for (const Case& c : {Case{260, true, 5}, Case{270, true, 5}, Case{572, false, 0}}) {
        SCOPED_TRACE(c.inputs);
        KvarTools::TfLiteModelBuilder b("test gesture model");
        const int x = b.Input("input", {1, c.inputs});
        const int w = b.Constant("w", {25, c.inputs}, std::vector<float>(25 * c.inputs, 0.01f));
        b.Output(b.Layer(TfLiteHost::OpKind::FullyConnected, {x, w, -1}, {}, "scores"));
        const std::vector<std::uint8_t> bytes = b.Build();
        WriteResource("result.bytes", std::string(bytes.begin(), bytes.end()));
        Engine::DeviceFiles::Delete(GestureModelFiles::LocalPath());
        std::vector<std::string> replaced;
        VantrixHandManager::OnReplacedModelFile.Clear();
        VantrixHandManager::OnReplacedModelFile.Add([&](const std::string& m) { replaced.push_back(m); });
        VantrixHandManager* hand = Make(nlohmann::json::object(), false);
        hand->autoStartGestureEstimation = true;
        player.Step();
        EXPECT_EQ(replaced, std::vector<std::string>{"Hand model file replaced with new file from Resources."});
        EXPECT_EQ(hand->GestureRingBufferLeft() != nullptr, c.accepted);
        EXPECT_EQ(hand->IsEstimating(), c.accepted);
        if (c.accepted) EXPECT_EQ(hand->FramesPerGesture(), c.poses);
        if (!c.accepted) EXPECT_TRUE(console.Contains("11 poses; between 1 and 10 poses of 52 numbers are sampled")) << console.Text();
        Engine::Object::DestroyImmediate(sdk);
        sdk = nullptr;
    }
}

// A recorded hand folder plays on the player stream: its frames become HandData, and a damaged
// recorded configuration makes every attempt fail without a start.
TEST_F(HandManagerTest, RecordedHandFramesPlayBack) {
    VantrixHandManager* hand = Make(nlohmann::json::object(), false);
    std::vector<std::uint8_t> record(584, 0);
    const float point[3] = {10, 20, 300};
    std::memcpy(record.data() + 232 + 13 * 12, point, sizeof point);
    WriteRecording("/sdcard/hands", "hand", {"hand_data"},
                   {{"configuration", {{"processLevel", 2}, {"imageWidth", 320}, {"imageHeight", 240}}}},
                   {{record}, {record}});
    WriteRecording("/sdcard/damaged", "hand", {"hand_data"}, {{"configuration", {{"imageWidth", 1e30}}}},
                   {{record}});
    int started = 0;
    VantrixHandManager::OnStreamStarted.Add([&](VantrixHandManager*) { ++started; });

    hand->StartPlayback("/sdcard/damaged");
    EXPECT_FALSE(hand->IsPlaying());
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(console.Contains("Start playback failed. Trying again "));

    hand->StartPlayback("/sdcard/hands");
    ASSERT_TRUE(hand->IsPlaying());
    EXPECT_EQ(started, 1);
    Pump("player_hand_stream");
    std::shared_ptr<const HandData> data = hand->GetHandData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Data()->handStatus, HandStatus::RightHand);
    EXPECT_FLOAT_EQ((*data->Data()->featurePointsRight)[13].x, -0.02f);
    EXPECT_EQ(hand->GetProperty<RecognizeConfigProperty>()->imageWidth, 320);
    hand->StopPlayback();
    EXPECT_FALSE(hand->IsPlaying());
}

// Start, frames arriving, a settings change, pause, resume and stop, a thousand times, while
// hand frames keep coming on the framework's threads whenever the stream runs: the frame
// callback (decoding, the published hand data, the point events) and the main thread (starts,
// settings pushes, pauses, reads of the hand data) truly overlap. Run it under
// ThreadSanitizer (the kvar-tsan preset).
TEST_F(HandManagerTest, CyclesWithFramesArrivingFreely) {
    VantrixHandManager* hand = Make(nlohmann::json::object(), false);
    StartTof();
    Testing::FreeFrames frames(*standIn, {"vantrix_hand_camera2_tflite_stream"});
    VantrixHandManager::OnFrameArrived.Add([&](VantrixHandManager*) { frames.Arrived(0); });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        SCOPED_TRACE(cycle);
        hand->StartStream();
        player.Step();
        ASSERT_TRUE(hand->IsStreamActive());
        ASSERT_TRUE(frames.WaitForMore(0));
        std::shared_ptr<const HandData> data = hand->GetHandData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Type(), "hand_data");

        hand->IntervalFramesNotRecognized(1 + cycle % 9);
        player.Step();  // the settings push while frames keep coming
        ASSERT_TRUE(frames.WaitForMore(0));

        player.Pause();
        EXPECT_FALSE(hand->IsStreamActive());
        player.Resume();
        player.Step();
        ASSERT_TRUE(hand->IsStreamActive());
        ASSERT_TRUE(frames.WaitForMore(0));

        hand->StopStream();
        ASSERT_FALSE(hand->IsStreamActive());
        player.Step();
    }
    TearDownTof();
}

}  // namespace
}  // namespace Vantrix::V0::Hand
