#include "sdk/hand/VantrixHandManager.h"

#include <gtest/gtest.h>

#include "sdk/core/CoreProperties.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/testing/StreamPhone.h"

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

}  // namespace
}  // namespace Vantrix::V0::Hand
