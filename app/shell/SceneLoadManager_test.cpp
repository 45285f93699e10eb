/*
 * Runs the two scene managers in a stepped test player. The tests check timing as well as results:
 * which callbacks come inside the call, which need a later frame, and that destroyed objects live
 * until the frame ends.
 */
#include "app/shell/SceneLoadManager.h"

#include <gtest/gtest.h>

#include "app/shell/SceneUIManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common::Manager {
namespace {

class SceneLoadingTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The scene's single object, EffectRoot, shows the test whether the scene is present.
        WriteAsset("Scenes/Effect.json", R"({"objects": [{"name": "EffectRoot"}]})");
        auto* hub = Engine::GameObject::Create("AppManager");
        loader = hub->AddComponent<SceneLoadManager>();
        ui = hub->AddComponent<SceneUIManager>();
    }
    SceneLoadManager* loader = nullptr;
    SceneUIManager* ui = nullptr;
};

TEST_F(SceneLoadingTest, AdditiveLoadThenUnloadCallBackWhenTheEngineIsDone) {
    int loaded = 0, unloaded = 0;
    loader->LoadScene("Effect", Engine::LoadSceneMode::Additive, [&] { ++loaded; });
    EXPECT_TRUE(console.Contains("JqLog:加载场景:Effect"));
    // Steps at most five frames, so a callback that never comes fails the assertion below instead
    // of looping forever.
    for (int i = 0; i < 5 && !loaded; ++i) player.Step();
    ASSERT_EQ(loaded, 1);
    EXPECT_NE(Engine::GameObject::Find("EffectRoot"), nullptr);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 2) << "added beside the first scene";

    loader->UnloadScene("Effect", [&] { ++unloaded; });
    EXPECT_EQ(unloaded, 0) << "a loaded scene calls back on a later frame";
    for (int i = 0; i < 5 && !unloaded; ++i) player.Step();
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(console.Contains("unloaded scene: Effect"));
    EXPECT_EQ(Engine::GameObject::Find("EffectRoot"), nullptr);

    // The scene is gone by now, so the counter goes from 1 to 2 with no Step in between.
    loader->UnloadScene("Effect", [&] { ++unloaded; });
    EXPECT_EQ(unloaded, 2) << "not loaded: the callback comes before the call returns";
    loader->UnloadScene("Effect");  // no callback: nothing to call
}

TEST_F(SceneLoadingTest, UIRoot) {
    auto* stray = Engine::GameObject::Create("Panel");
    ui->AddUI(*stray);
    ui->ClearUI();
    EXPECT_EQ(stray->transform().parent(), nullptr) << "nothing before Init";

    auto* container = Engine::GameObject::Create("sceneUI");
    ui->Init(&container->transform());
    // Values away from the defaults, so the checks below prove that AddUI resets position and
    // scale.
    stray->transform().position({3, 4, 5});
    stray->transform().localScale({2, 2, 2});
    ui->AddUI(*stray);
    EXPECT_EQ(stray->transform().parent(), &container->transform());
    EXPECT_EQ(stray->transform().localPosition(), Engine::Vector3::zero());
    EXPECT_EQ(stray->transform().localScale(), Engine::Vector3::one());

    Engine::Ref<Engine::GameObject> outside = Engine::GameObject::Create("Elsewhere");
    ui->RemoveUI(*outside);
    // Destruction takes effect at the end of a frame, so the object must survive a Step before it
    // counts as spared.
    player.Step();
    EXPECT_TRUE(outside) << "not under the container by name: left alive";

    Engine::Ref<Engine::GameObject> kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Engine::GameObject::Create("k" + std::to_string(i));
        ui->AddUI(*kids[i]);
    }
    ui->RemoveUI(*kids[0]);
    player.Step();
    EXPECT_FALSE(kids[0]);
    // k0 is already gone; this takes k1, k2 and the Panel added earlier, so the child count must
    // end at 0.
    ui->ClearUI();
    EXPECT_TRUE(kids[1]) << "destroyed at the end of the frame";
    player.Step();
    EXPECT_FALSE(kids[1]);
    EXPECT_FALSE(kids[2]);
    EXPECT_EQ(container->transform().childCount(), 0);
}

}  // namespace
}  // namespace Common::Manager
