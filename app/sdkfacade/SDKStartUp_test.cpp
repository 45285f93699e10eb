/*
 * Runs the start-up component against a facade rig and steps frames by hand, judging it by log
 * lines and by a count of SDKStartEnd calls. One test follows a complete start, from waiting for
 * Init to a second start that must not reach the component. The other destroys the scene object
 * halfway and expects silence.
 */
#include "app/sdkfacade/SDKStartUp.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/testing/FacadeRig.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace KvApp::SDK {
namespace {

using Testing::Config;

class SDKStartUpTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rig = Testing::FacadeRig::Build();
    }
    SDKStartUp* AddStartUp(const char* name) {
        auto* startUp = Engine::GameObject::Create(name)->AddComponent<SDKStartUp>();
        startUp->m_ScreenConfig = Config(name, SceneType::Open, ARConfigKind::None, true);
        startUp->SDKStartEnd.AddListener([this] { ++ends; });
        return startUp;
    }
    Testing::FacadeRig rig;
    int ends = 0;
};

TEST_F(SDKStartUpTest, WaitsForTheFacadeStartsOnceAndRelaysTheEndOnce) {
    AddStartUp("Scene");
    // Init has not been called yet, so each of the three frames adds one "SDK is wait" and nothing
    // starts.
    for (int i = 0; i < 3; ++i) player.Step();
    EXPECT_EQ(console.Count("SDK is wait"), 3u) << "once a frame until the facade is initialised";
    EXPECT_FALSE(console.Contains("SDK is start"));
    EXPECT_TRUE(console.Contains("SDKConfig info : \r\n   Config name: Scene\r\n   Tof:True\r\n   Hand:False"));
    rig.sdk->Init();
    // Twenty frames leave room for the whole sequence: the facade's own test sees the end
    // listeners at frame 14 after StartStream.
    for (int i = 0; i < 20; ++i) player.Step();
    EXPECT_EQ(console.Count("SDK is start"), 1u);
    EXPECT_EQ(console.Count("SDKStartUp is Remove"), 1u);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(console.Count("SDKStartEnd callback is started!"), 1u);

    // The next start of the facade finds no handler of this component any more.
    rig.sdk->StartStream(Config("Again", SceneType::Open, ARConfigKind::None, true), rig.depth, nullptr, nullptr);
    // A handler still registered would leave ends at 1 but log "SDKStartEnd is null", so both
    // checks are needed.
    for (int i = 0; i < 20; ++i) player.Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(console.Contains("SDKStartEnd is null"));
}

// A scene unloaded before its start ended leaves no handler on the persistent facade: the end
// of the start reaches nothing of it.
TEST_F(SDKStartUpTest, AScenesEndHandlerLeavesWithTheScene) {
    rig.sdk->Init();
    Engine::Ref<SDKStartUp> first = AddStartUp("First");
    // Three frames are enough to call StartStream but too few for its end, so the object is
    // destroyed in between.
    for (int i = 0; i < 3; ++i) player.Step();
    ASSERT_TRUE(console.Contains("SDK is start"));
    Engine::Object::Destroy(&first->gameObject());
    for (int i = 0; i < 20; ++i) player.Step();
    EXPECT_EQ(ends, 0);
    // Both messages of OnSdkStartEnd begin with this text, so its absence shows that the handler
    // did not run at all.
    EXPECT_FALSE(console.Contains("SDKStartEnd"));
}

}  // namespace
}  // namespace KvApp::SDK
