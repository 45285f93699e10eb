/*
 * Runs WorldBodyARController in a headless player against a simulated phone with one person in
 * view. The fixture registers the components, writes the body template and starts a body session
 * whose clock reads the fixture's own time. Tests then move time with At, which updates the
 * session before the player, so components see the frame that belongs to that time. One test
 * follows a body and its published mask from appearance to departure, the other the screen-change
 * handler from start to destruction.
 */
#include "sdk/dadorira/sample/WorldBodyARController.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/BodyMaskHelper.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"
#include "sdk/dadorira/testing/BodyScenarios.h"
#include "sdk/dadorira/testing/BodySampleSession.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace BodyARSample {
namespace {

using Platform::DaDorira::ARSession;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper;
namespace Testing = Vantrix::ThirdParty::DaDoriraConnector::Testing;

class BodySampleTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The template names its visualizer by type, so the type has to be registered before a
        // test spawns it.
        Vantrix::ThirdParty::DaDoriraConnector::RegisterDaDoriraComponents();
        WriteAsset("Resources/Prefabs/SampleBody.json", Testing::kSampleBodyTemplate);
        ARSession::SetClock([this] { return seconds; });
        Testing::StartBodySampleSession();
    }
    void TearDown() override {
        // The helper's published state and the ScreenChanges pointer are static and would carry
        // over into the next test; the pointer would also still refer to an event local to the
        // finished one.
        BodyMaskHelper::Reset();
        WorldBodyARController::ScreenChanges = nullptr;
        PlayerTest::TearDown();
    }
    // A frame: the platform's update after the last one, as the session handler does it.
    void At(double t) {
        seconds = t;
        ARSession::UpdateSession();
        player.Step();
    }

    // Declared before the phone because members are built in order: the phone's constructor
    // already writes its settings to device files.
    Engine::Testing::TempDeviceRoot root;
    // In view from the start, leaves the world at 1 s.
    Testing::DaDoriraTestPhone phone{Testing::PeopleScenario({{Testing::Stand(0, 0, 3, 180)}}, {1.0})};
    double seconds = 0;
};

TEST_F(BodySampleTest, BodiesAreSpawnedAndTheirMasksPublishedAsCopies) {
    auto* controller = Engine::GameObject::Create("Sample")->AddComponent<WorldBodyARController>();
    controller->bodyTemplate = "Prefabs/SampleBody";
    Engine::GameObject::Create("Mask")->AddComponent<BodyMaskHelper>();
    At(0);
    ASSERT_EQ(controller->Bodies().size(), 1u);
    auto* visualizer = controller->GetComponentInChildren<Common::BodySkeletonVisualizer>();
    ASSERT_NE(visualizer, nullptr);
    const auto mask = BodyMaskHelper::PublishedMask();
    ASSERT_TRUE(mask);
    const auto buffer = visualizer->Body()->GetMaskConfidence();
    // Sizes are compared within the frame that published the mask, while the body's buffer is
    // still the one it was made from.
    EXPECT_EQ(mask->width(), buffer.width);
    EXPECT_EQ(mask->height(), buffer.height);

    // The next session update replaces the platform's buffer; what was published stays whole.
    const std::vector<float> copy = mask->confidence();
    At(0.5);
    EXPECT_EQ(mask->confidence(), copy);
    At(0.6);
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_UseBodyMask"), 1.0f);

    At(1.0);  // the person leaves: the visualizer goes
    At(1.1);
    EXPECT_EQ(controller->GetComponentInChildren<Common::BodySkeletonVisualizer>(), nullptr);
    // The flag is read one frame after the visualizer is found gone: the person leaves at 1.0, the
    // visualizer is checked after 1.1 and the mask after 1.2.
    At(1.2);
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_UseBodyMask"), 0.0f) << "nothing published any more";
}

TEST_F(BodySampleTest, ScreenChangesReachTheSessionWhileTheControllerLives) {
    WorldBodyARController::ScreenChangeEvent screen;
    // Set before the first frame, since Start subscribes only if the event is already there.
    WorldBodyARController::ScreenChanges = &screen;
    auto* object = Engine::GameObject::Create("Sample");
    object->AddComponent<WorldBodyARController>();
    At(0);
    screen.Invoke(1080, 2340);
    // The count is 1 from the event alone, as this controller sets no geometry itself when it
    // starts.
    EXPECT_EQ(ARSession::CallLog().displayGeometry, 1);
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(screen.empty()) << "the handler went with the controller";
    screen.Invoke(2340, 1080);
    // Still 1, so the second change reached no handler.
    EXPECT_EQ(ARSession::CallLog().displayGeometry, 1);
}

}  // namespace
}  // namespace BodyARSample
