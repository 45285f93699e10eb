/*
 * Checks the ease curves against worked numbers, then plays tweens and a sequence frame by frame
 * on a manually stepped player. The fixture installs the runner on that player and offers a float
 * that tweens read and write. Tests run a counted number of 1/30 s frames and compare the value,
 * the elapsed time and the completion calls with hand-computed results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/testing/SceneTestKit.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {
namespace {

// Each row follows from its curve's formula: InQuart at 0.5 is 0.5^4 = 0.0625, and InOutQuart at
// 0.75 is 1 - 8 * 0.25^4 = 0.96875. The tolerance covers float rounding.
TEST(EaseTest, CurvesMatchWorkedValues) {
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InSine, 1.0f, 1.0f},     {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::InExpo, 0.0f, 0.0f},     {Ease::OutBack, 1.0f, 1.0f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutElastic, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Frames of 1/30 s on the player's manual clock.
class TweenTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The list of running tweens is static and outlives a test, so it is emptied before the
        // runner is hooked up.
        Tweens::KillAll();
        Tweens::Install(player);
    }
    void TearDown() override {
        // Setters made by FloatTween capture this fixture, so their tweens must leave the runner
        // before it is destroyed.
        Tweens::KillAll();
        PlayerTest::TearDown();
    }
    std::shared_ptr<Tween> FloatTween(float to, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, seconds);
    }
    float value = 0;
};

// Halfway through a move from 0 to 10, OutQuad gives 1 - 0.5^2 = 0.75, hence 7.5, and InQuart
// gives 0.0625, hence 0.625.
TEST_F(TweenTest, ProgressFollowsTheEaseOnTheEngineClock) {
    struct Case {
        Ease ease;
        int frames;
        float expect;
    } cases[] = {
        {Ease::Linear, 15, 5.0f},     // 0.5 s of 1 s
        {Ease::OutQuad, 15, 7.5f},    // the default
        {Ease::InQuart, 15, 0.625f},
        {Ease::Linear, 30, 10.0f},
        {Ease::Linear, 45, 10.0f},    // stays at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        value = 0;
        auto t = FloatTween(10, 1.0f);
        // The OutQuad row sets no ease, so it also proves that a new tween starts with the
        // default.
        if (c.ease != kDefaultEase) t->SetEase(c.ease);
        player.RunFrames(c.frames);
        EXPECT_NEAR(value, c.expect, 1e-3);
        EXPECT_NEAR(t->Elapsed(), std::min(1.0f, c.frames / 30.0f), 1e-4);
        // Without this, an unfinished tween from one row would go on writing the value during the
        // next.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DelayReadsTheStartLateAndYoyoLoopsGoBackAndForth) {
    auto t = FloatTween(1, 0.7f);
    t->SetDelay(0.5f).SetLoops(6, LoopType::Yoyo).SetEase(Ease::InQuart);
    int done = 0;
    t->OnComplete([&] { ++done; });
    player.RunFrames(9);  // 0.3 s: still waiting
    value = 0.5f;         // the start is read when the wait ends
    player.RunFrames(6);  // 0.5 s: the wait is over, nothing run yet
    EXPECT_NEAR(value, 0.5f, 1e-5);
    EXPECT_NEAR(t->Elapsed(), 0.0f, 1e-4);
    // 21 frames finish the first 0.7 s loop and 10 more run 1/3 s of the second. That loop is
    // reversed, so the curve is read at 1 - 0.476 = 0.524, over a span of 0.5 from the late-read
    // start.
    player.RunFrames(21 + 10);  // 0.7 s + 1/3 s later: the way back, at p = 0.476
    const float p = (1.0f / 3.0f) / 0.7f;
    EXPECT_NEAR(value, 0.5f + 0.5f * Evaluate(Ease::InQuart, 1 - p), 1e-3);
    EXPECT_EQ(t->Elapsed(false) > 0.3f && t->Elapsed(false) < 0.4f, true);
    // About 6.7 s, well past the 3.2 s left of the 4.2 s that six loops take.
    player.RunFrames(200);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(value, 0.5f, 1e-5);  // six ways: back at the start
    EXPECT_FALSE(t->IsActive());
}

// A plain Kill freezes the value and skips the completion call; a completing one writes the exact
// end value and calls it once. The second tween starts from wherever the first stopped.
TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    int done = 0;
    auto a = FloatTween(10, 1);
    a->SetEase(Ease::Linear).OnComplete([&] { ++done; });
    player.RunFrames(3);
    a->Kill();
    const float stopped = value;
    player.RunFrames(40);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(done, 0);
    auto b = FloatTween(20, 1);
    b->OnComplete([&] { ++done; });
    player.RunFrames(3);
    b->Kill(true);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(done, 1);
    b->Kill(true);  // once only
    EXPECT_EQ(done, 1);
    // A zero-length tween completes on the next update.
    auto c = FloatTween(3, 0);
    c->OnComplete([&] { ++done; });
    // Making the zero-length tween calls nothing yet; completion waits for the runner's next pass.
    EXPECT_EQ(done, 1);
    player.Step();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsQuietly) {
    GameObject* go = GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    int done = 0;
    auto t = Tweens::Fade(*group, 0, 1);
    t->OnComplete([&] { ++done; });
    player.RunFrames(3);
    EXPECT_LT(group->alpha, 1);
    Object::DestroyImmediate(go);
    player.RunFrames(40);
    EXPECT_FALSE(t->IsActive());
    // The tween is already inactive, so even a completing Kill returns without calling the
    // completion.
    t->Kill(true);
    EXPECT_EQ(done, 0);  // it ended with its object, without completing
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, SequencesPlayTheirPartsInTurn) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    auto ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f);
    ta->SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); });
    auto tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f);
    tb->SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([&] { log.push_back("b"); });
    auto seq = Tweens::MakeSequence();
    seq->Append(ta).AppendInterval(0.25f).AppendCallback([&] { log.push_back("mid"); }).Append(tb);
    seq->OnComplete([&] { log.push_back("seq"); });
    // 0.5 for the first tween, 0.25 for the interval, then 0.1 delay and 0.5 run for the second: a
    // part's delay counts towards the sequence's length.
    EXPECT_NEAR(seq->Duration(), 1.35f, 1e-5);
    player.RunFrames(9);  // 0.3 s
    EXPECT_NEAR(a, 0.6f, 1e-3);
    EXPECT_EQ(b, 0);
    player.RunFrames(15);  // 0.8 s: a done, the interval over, b's delay running
    EXPECT_EQ(a, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "mid"}));
    player.RunFrames(6);  // 1.0 s: b 0.15 s in
    EXPECT_NEAR(b, 0.3f, 1e-3);
    // Takes the clock to about 1.67 s, past the end at 1.35 s. The last part must report
    // completion before the sequence does.
    player.RunFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "mid", "b", "seq"}));
}

}  // namespace
}  // namespace Engine
