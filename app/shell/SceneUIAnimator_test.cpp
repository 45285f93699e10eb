#include "app/shell/SceneUIAnimator.h"

#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "engine/tween/Tweens.h"

namespace Common {
namespace {

class SceneUIAnimatorTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::Tweens::KillAll();
        Engine::Tweens::Install(player);
    }
    void TearDown() override {
        Engine::Tweens::KillAll();
        PlayerTest::TearDown();
    }
    Engine::CanvasGroup* Group(const char* name) {
        auto* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<Engine::CanvasGroup>();
    }
    SceneUIAnimator* Animator() {
        return Engine::GameObject::Create("Animator")->AddComponent<SceneUIAnimator>();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) player.Step(0.05);
    }
};

TEST_F(SceneUIAnimatorTest, ANewFadeFinishesTheOldOneAtOnce) {
    auto* a = Group("A");
    auto* b = Group("B");
    std::vector<std::string> done;
    Engine::Ref<SceneUIAnimator> first = Animator()->Show(*a, 0, [&](SceneUIAnimator&) { done.push_back("showA"); });
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->alpha, 0.0f);
    Run(0.2);
    EXPECT_GT(a->alpha, 0.0f);
    EXPECT_LT(a->alpha, 1.0f);
    Animator()->Hide(*b, 0, [&](SceneUIAnimator&) { done.push_back("hideB"); });
    EXPECT_EQ(a->alpha, 1.0f) << "the running fade-in jumps to its end";
    EXPECT_EQ(done, std::vector<std::string>{"showA"});
    player.Step();
    EXPECT_FALSE(first) << "its animator removes itself";
    Run(0.6);
    EXPECT_EQ(b->alpha, 0.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"showA", "hideB"}));
    EXPECT_FALSE(b->gameObject().activeSelf() && b->alpha > 0) << "hidden stays active at alpha 0";
}

TEST_F(SceneUIAnimatorTest, TheThreeKindsDoNotInterfereAndLastAsLongAsSaid) {
    auto* fade = Group("Fade");
    auto* pulse = Group("Pulse");
    auto* blink = Group("Blink");
    int finished = 0;
    const auto count = [&](SceneUIAnimator&) { ++finished; };
    Animator()->ShowAndHide(*pulse, 1.0f, 0, 0, 0, count);  // 2 s
    Animator()->Blink(*blink, 0, 0, 0, 1.0f, 0.3f, 3, count);  // 5 s
    Animator()->Show(*fade, 0, count);  // 0.5 s
    Run(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pulse->alpha, 1.0f) << "holding";
    Run(1.5);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(pulse->alpha, 0.0f);
    Run(2.8);
    EXPECT_EQ(finished, 2) << "the blink runs 5 s";
    Run(0.3);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(blink->alpha, 0.0f);

    Animator()->Blink(*blink, 0, 0, 0, 1.0f, 0.3f, 3, count);
    Animator()->ShowAndHide(*pulse, 1.0f, 0, 0, 0, count);
    Run(0.1);
    SceneUIAnimator::ResetAnimator();
    EXPECT_EQ(finished, 5) << "both finished with their completion";
    EXPECT_EQ(blink->alpha, 0.0f);
    EXPECT_EQ(pulse->alpha, 0.0f);
}

}  // namespace
}  // namespace Common
