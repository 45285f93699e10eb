/*
 * Drives the developer panel from outside: gestures go in at the hub, taps at the plane
 * generator's event, and results are read from the text components wired to the panel. The player
 * is stepped by hand, so the removal of objects and the timed colour change are checked at known
 * frames.
 */
#include "app/sdkfacade/AppTest.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/testing/FacadeRig.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARPoint.h"
#include "sdk/dadorira/PlaneGenerator.h"

namespace KvApp::SDK {
namespace {

class AppTestPanelTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rig = Testing::FacadeRig::Build();
    }
    Testing::FacadeRig rig;
};

TEST_F(AppTestPanelTest, OnePanelShowsTheHandAndCyclesTheScenes) {
    auto* panelObject = Engine::GameObject::Create("Panel");
    auto* gestureText = Engine::GameObject::Create("Gesture")->AddComponent<Engine::Text>();
    auto* poseText = Engine::GameObject::Create("Pose")->AddComponent<Engine::Text>();
    auto* statusText = Engine::GameObject::Create("Status")->AddComponent<Engine::Text>();
    // The object stays inactive while the texts and scene names are set, so the panel is complete
    // when activation wakes it.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<AppTest>();
    panel->handGesture = gestureText;
    panel->curPose = poseText;
    panel->poseHandstatus = statusText;
    panel->maxSceneCount = 3;
    panel->sceneNames = {"A", "B", "C"};
    panelObject->SetActive(true);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    player.Step();
    EXPECT_TRUE(rig.sdk->IsSdkCreated());
    EXPECT_EQ(poseText->text, "None") << "no hand data";
    EXPECT_EQ(statusText->text, "NoHand");

    // A Ref, unlike a plain pointer, can still be tested after its object is destroyed.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<AppTest>();
    player.Step();
    EXPECT_FALSE(second) << "a second panel removes itself";

    rig.hub->StartStream();
    rig.hub->OnGestureResult(nullptr, {HandEvent::GestureHand::RightHand, HandEvent::GestureIndex::SnapFinger, true, false});
    player.Step();
    EXPECT_EQ(gestureText->text, "SnapFinger");
    EXPECT_EQ(gestureText->color, Engine::Color::red());
    // At 60 frames per second one second of red takes 60 steps; 70 leaves a margin.
    for (int i = 0; i < 70; ++i) player.Step();
    EXPECT_EQ(gestureText->color, Engine::Color::white()) << "red for one second";

    // From index 0 the four resets visit B, C, A and B, so these scenes need an asset to load.
    for (const char* scene : {"B", "C", "A", "B"}) {
        WriteAsset(std::string("Scenes/") + scene + ".json", R"({"objects": []})");
    }
    std::vector<int> indices;
    for (int i = 0; i < 4; ++i) {
        panel->ResetScene();
        // Read before the step, so the index must move within the ResetScene call; with three
        // scenes, 2 wraps to 0.
        indices.push_back(panel->sceneIndex());
        player.Step();
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(console.Count("SwitchScene"), 4u);
}

// A tap reaches the panel through the plane generator's class-wide event: a plane shows its
// extents z first, anything else "null"; the panel's handler leaves the event with it.
TEST_F(AppTestPanelTest, ATappedPlaneShowsItsExtentsZFirst) {
    using Platform::DaDorira::ARPlane;
    using Platform::DaDorira::ARPlaneSemanticLabel;
    using Platform::DaDorira::ARPlaneType;
    using Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator;
    auto* panelObject = Engine::GameObject::Create("Panel");
    auto* sizeText = Engine::GameObject::Create("Size")->AddComponent<Engine::Text>();
    auto* panel = panelObject->AddComponent<AppTest>();
    panel->planeSize = sizeText;
    player.Step();

    // Extents of 0.8 by 1.2 put the corners 0.4 and 0.6 either side of the centre.
    auto plane = [](float x, float z) {
        auto p = std::make_shared<ARPlane>(7, ARPlaneType::HORIZONTAL_UPWARD_FACING, ARPlaneSemanticLabel::PLANE_TABLE);
        p->SetGeometry({}, x, z, {{-x / 2, -z / 2}, {x / 2, -z / 2}, {x / 2, z / 2}, {-x / 2, z / 2}});
        return std::shared_ptr<Platform::DaDorira::ARTrackable>(p);
    };
    const struct {
        std::shared_ptr<Platform::DaDorira::ARTrackable> hit;
        const char* shown;
    } cases[] = {
        {plane(0.8f, 1.2f), "plane z:1.2  Plane x: 0.8"},
        {plane(2.0f, 0.35f), "plane z:0.35  Plane x: 2"},
        {std::make_shared<Platform::DaDorira::ARPoint>(8, Platform::DaDorira::ARPose{}), "null"},
        {nullptr, "null"},
    };
    for (const auto& c : cases) {
        // Cleared so that each tap must write its own text: the last two cases both expect "null",
        // and the second would otherwise pass on what the first left.
        sizeText->text.clear();
        // The anchor is null in each case, so the text can come from the trackable alone.
        PlaneGenerator::OnClickARPlane(nullptr, c.hit);
        EXPECT_EQ(sizeText->text, c.shown);
    }

    // The event belongs to the class and outlives the panel, so its handler has to be taken off
    // when the panel goes.
    Engine::Object::Destroy(panelObject);
    player.Step();
    EXPECT_TRUE(PlaneGenerator::OnClickARPlane.empty()) << "the panel's handler left with it";
}

}  // namespace
}  // namespace KvApp::SDK
