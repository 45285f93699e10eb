#include "app/sdkfacade/SDKManager.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/testing/FacadeRig.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/device/DeviceTestScenes.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp::SDK {
namespace {

using Testing::Config;
using Testing::FacadeRig;

class SDKManagerTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Vantrix::V0::Tof::VantrixTofManager::OnDetectStreamUnexpectedStop.Clear();
        rig = FacadeRig::Build();
    }
    void TearDown() override {
        Vantrix::V0::Tof::VantrixTofManager::OnDetectStreamUnexpectedStop.Clear();
        PlayerTest::TearDown();
    }
    // Steps frames until `done` holds; the number of frames stepped, or -1 after `max`.
    int StepsUntil(const std::function<bool()>& done, int max = 200) {
        for (int i = 1; i <= max; ++i) {
            player.Step();
            if (done()) return i;
        }
        return -1;
    }
    // Starts a listener pair and notes the frame (counted from the call) at which each ran.
    void ListenWithSteps() {
        rig.sdk->AddSDKStartedListener([this] { startedAt.push_back(step); });
        rig.sdk->AddSDKStartedEndListener([this] { endAt.push_back(step); });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++step;
            player.Step();
        }
    }

    FacadeRig rig;
    int step = 0;
    std::vector<int> startedAt, endAt;
};

TEST_F(SDKManagerTest, OneFacadeSurvivesSceneLoadsAndAnswersTheARCamera) {
    EXPECT_EQ(SingleClass<SDKManager>::Instance(), rig.sdk);
    EXPECT_EQ(rig.sdk->ARCamera(), rig.camera);
    rig.sdk->m_DaDorira = nullptr;
    EXPECT_EQ(rig.sdk->ARCamera(), nullptr) << "no lookup: none while the utilities are missing";
    rig.sdk->m_DaDorira = rig.ar;

    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<SDKManager>();
    player.Step();
    EXPECT_FALSE(second) << "a second facade removes its own object";
    WriteAsset("Scenes/Other.json", R"({"objects": []})");
    Engine::SceneManager::LoadScene("Other");
    player.Step();
    player.Step();
    EXPECT_EQ(SingleClass<SDKManager>::Instance(), rig.sdk) << "kept across the scene load";
}

// A depth-only scene: the depth SDK starts in the call, the sky helper and the hub one frame end
// later, the started listeners at the 10th frame end after that and the end listeners at the
// 13th.
TEST_F(SDKManagerTest, ADepthOnlyStartRunsItsListenersInFrameEnds) {
    rig.sdk->Init();
    rig.sdk->Init();  // each Init adds the shared "started" action once more
    ListenWithSteps();
    rig.sdk->StartStream(Config("Depth", SceneType::Open, ARConfigKind::None, true), rig.depth, nullptr, nullptr);
    EXPECT_TRUE(console.Contains("vantrix is starting : True,False,False,False"));
    EXPECT_TRUE(rig.sdk->VantrixActive());
    EXPECT_FALSE(console.Contains("HandGestureEventsHandle is started"));
    Step(1);
    EXPECT_TRUE(console.Contains("HandGestureEventsHandle is started"));
    Step(20);
    EXPECT_EQ(startedAt, std::vector<int>{11});
    EXPECT_EQ(endAt, std::vector<int>{14});
    EXPECT_EQ(console.Count("session is started sucess!"), 2u);
    EXPECT_EQ(rig.sdk->CurConfig()->name, "Depth");
}

TEST_F(SDKManagerTest, StartsThatCloseInsteadAndSwitchesBeforeInit) {
    int done = 0;
    rig.sdk->SwitchScene(nullptr, [&] { ++done; });
    Step(10);
    EXPECT_EQ(done, 0) << "before Init nothing happens";
    EXPECT_FALSE(console.Contains("SwitchScene"));

    rig.sdk->Init();
    ListenWithSteps();
    rig.sdk->StartStream(nullptr, rig.depth, nullptr, nullptr);
    rig.sdk->StartStream(Config("Closing", SceneType::Close, ARConfigKind::World, true), rig.depth, nullptr, nullptr);
    EXPECT_EQ(console.Count("ARConfig is null"), 2u);
    Step(20);
    EXPECT_TRUE(startedAt.empty());
    EXPECT_TRUE(endAt.empty());
    EXPECT_EQ(rig.sdk->CurConfig(), nullptr);
}

// The close chain: the depth SDK first, 3 frame ends after its stop the AR session, which takes
// one frame end more when a session had been started; onDone runs once, after both.
TEST_F(SDKManagerTest, SwitchSceneClosesTheDepthSdkThenTheARSession) {
    rig.sdk->Init();
    struct Case {
        const char* what;
        ARConfigKind kind;
        int doneAt;
    };
    const Case cases[] = {{"depth only", ARConfigKind::None, 3}, {"with an AR session", ARConfigKind::World, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.sdk->StartStream(Config("Scene", SceneType::Open, c.kind, false), rig.depth, nullptr, nullptr);
        Step(15);
        std::vector<int> doneAt;
        const int from = step;
        console.Clear();
        rig.sdk->SwitchScene(Config("Next", SceneType::Open, ARConfigKind::Body, true),
                             [&] { doneAt.push_back(step - from); });
        EXPECT_TRUE(console.Contains("SwitchScene"));
        EXPECT_EQ(console.Contains("Cur ARConfig:WorldTarget ARConfig:Body"), c.kind == ARConfigKind::World);
        EXPECT_TRUE(console.Contains("vantrix is stop : False,False,False,False"));
        EXPECT_FALSE(rig.sdk->VantrixActive());
        Step(8);
        EXPECT_EQ(doneAt, std::vector<int>{c.doneAt});
        EXPECT_FALSE(rig.session->enabled());
        EXPECT_FALSE(rig.ar->arStarted);
    }
}

// The AR visualisers follow the scene's configuration once its AR kind is set: the plane
// generator gets the kind and PlaneRender, the body generator the AR camera; a switch turns
// them off.
TEST_F(SDKManagerTest, TheARVisualisersFollowTheConfiguration) {
    rig.sdk->Init();
    EXPECT_FALSE(rig.bodies->gameObject().activeSelf()) << "Init switches the body generator off";
    auto config = Config("Planes", SceneType::Open, ARConfigKind::World, false);
    config->Plane = config->Body = true;
    config->PlaneRender = false;
    config->planeType = PlaneFacing::HORIZONTAL_UPWARD_FACING;
    rig.sdk->StartStream(config, rig.depth, nullptr, nullptr);
    EXPECT_TRUE(rig.planes->gameObject().activeSelf());
    EXPECT_FALSE(rig.planes->PlaneRender);
    EXPECT_EQ(static_cast<int>(rig.planes->PrePlaneType()), static_cast<int>(PlaneFacing::HORIZONTAL_UPWARD_FACING))
        << "the kind set after the switch that resets it";
    EXPECT_TRUE(rig.bodies->gameObject().activeSelf());
    EXPECT_EQ(rig.bodies->ARCamera(), rig.camera);
    rig.sdk->SwitchScene(nullptr, nullptr);
    EXPECT_FALSE(rig.planes->gameObject().activeSelf());
    EXPECT_FALSE(rig.bodies->gameObject().activeSelf());
}

TEST_F(SDKManagerTest, TheWatchdogHandlerIsRegisteredOncePerUtilitiesAndLeavesWithThem) {
    using Vantrix::V0::Tof::VantrixTofManager;
    rig.sdk->Init();
    for (int i = 0; i < 5; ++i)
        rig.sdk->StartStream(Config("Scene", SceneType::Open, ARConfigKind::None, false), rig.depth, nullptr, nullptr);
    EXPECT_EQ(VantrixTofManager::OnDetectStreamUnexpectedStop.Count(), 1u) << "five scene starts, one handler";
    VantrixTofManager::OnDetectStreamUnexpectedStop(nullptr);
    EXPECT_EQ(console.Count("tof stream Unexpected Stop , restart stream"), 1u);

    const std::size_t focusHandlers = Vantrix::V0::Color::VantrixColorManager::OnStreamStarted.Count();
    auto colour = Config("Colour", SceneType::Open, ARConfigKind::None, false);
    colour->Color = true;
    for (int i = 0; i < 3; ++i) rig.depth->StartStream(colour, false);
    EXPECT_EQ(Vantrix::V0::Color::VantrixColorManager::OnStreamStarted.Count(), focusHandlers + 1);

    Engine::Object::DestroyImmediate(rig.depth);
    EXPECT_EQ(VantrixTofManager::OnDetectStreamUnexpectedStop.Count(), 0u);
    EXPECT_EQ(Vantrix::V0::Color::VantrixColorManager::OnStreamStarted.Count(), focusHandlers);
    VantrixTofManager::OnDetectStreamUnexpectedStop(nullptr);
    EXPECT_EQ(console.Count("tof stream Unexpected Stop , restart stream"), 1u);
}

// On a phone with the AR platform: a scene that waits for the platform's camera is left before
// the camera runs; the next scene brings the session to RUNNING. Only the next scene's start
// goes on: the old one starts no depth SDK and runs no listener.
class SDKManagerOnDaDoriraTest : public SDKManagerTest {
protected:
    Engine::Testing::TempDeviceRoot root;
    Vantrix::ThirdParty::DaDoriraConnector::Testing::DaDoriraTestPhone phone{
        kvar::device::testing::WallScenario(2.0)};
};

TEST_F(SDKManagerOnDaDoriraTest, ASwitchDuringAWaitingStartRunsNothingOfTheOldScene) {
    rig.sdk->Init();
    ListenWithSteps();
    auto old = Config("Old", SceneType::Open, ARConfigKind::World, true);
    old->Hand = true;
    rig.sdk->StartStream(old, rig.depth, nullptr, nullptr);
    int closed = 0;
    rig.sdk->SwitchScene(nullptr, [&] { ++closed; });
    Step(6);
    EXPECT_EQ(closed, 1);

    rig.sdk->StartStream(Config("New", SceneType::Open, ARConfigKind::World, true), rig.depth, nullptr, nullptr);
    const int from = step;
    Step(60);
    EXPECT_TRUE(console.Contains("vantrix is starting : True,False,False,False")) << console.Text();
    EXPECT_FALSE(console.Contains("vantrix is starting : True,True,False,False")) << "the old scene's depth start";
    ASSERT_EQ(startedAt.size(), 1u) << "only the new scene's listeners";
    EXPECT_EQ(endAt.size(), 1u);
    EXPECT_GT(startedAt[0], from);
    EXPECT_EQ(rig.sdk->CurConfig()->name, "New");
}

}  // namespace
}  // namespace KvApp::SDK
