/*
 * Tests the player's frame loop from outside: post order, clock values, the order of phases within
 * a frame, quitting and booting. The tests start from a player that is already running and step it
 * by hand, so results depend on the number and length of steps and not on real time. Recorder
 * components and the shared journal show what ran and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/runtime/SynchronizationContext.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::Recorder;

class PlayerLoopTest : public Testing::PlayerTest {};

TEST_F(PlayerLoopTest, PostsFromAnotherThreadRunInOrderAtTheStartOfTheNextFrame) {
    std::vector<int> ran;
    std::size_t seenByUpdate = 0;
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->onUpdate = [&](Recorder&) {
        seenByUpdate = ran.size();
        SynchronizationContext::Current()->Post([&] { ran.push_back(-1); });  // next frame
    };
    // This frame's update leaves one post of -1 waiting, ahead of the 50 that the thread adds.
    player.Step();
    ran.clear();
    std::shared_ptr<SynchronizationContext> fromThread;
    std::thread framework([&] {
        fromThread = SynchronizationContext::Current();  // none on this thread
        auto main = SynchronizationContext::Main();
        for (int i = 0; i < 50; ++i) main->Post([&ran, i] { ran.push_back(i); });
    });
    // The join makes sure all 50 posts are queued before the next step and that ran is not touched
    // by two threads.
    framework.join();
    EXPECT_EQ(fromThread, nullptr);
    EXPECT_EQ(ran.size(), 0u);  // nothing runs between frames
    player.Step();
    ASSERT_EQ(ran.size(), 51u);
    EXPECT_EQ(ran.front(), -1);  // posted during the previous frame's update
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i + 1], i);
    // Posts run before Update in a frame, so the update already sees 1 + 50 entries.
    EXPECT_EQ(seenByUpdate, 51u);

    auto kept = SynchronizationContext::Main();
    player.Quit();
    kept->Post([&] { ran.push_back(99); });  // dropped after quit
    // Zero covers both the 99 and the -1 that the last update had posted and no frame picked up.
    EXPECT_EQ(kept->PendingCount(), 0u);
    EXPECT_EQ(SynchronizationContext::Main(), nullptr);
}

TEST_F(PlayerLoopTest, TheManualClockAdvancesOneStepPerFrame) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int frameCount;
        float delta, unscaledDelta, time, unscaledTime;
    };
    const float k30 = 1.0f / 30, k60 = 1.0f / 60;
    // The cases build on each other: each continues from the clock the previous one left, so the
    // expected totals add up. The last one steps 1.5 s at the half speed set before it, giving a
    // scaled delta of 0.75 while unscaled time grows by the full 1.5.
    const Case cases[] = {
        {"one frame", [&] { player.Step(); }, 1, k30, k30, k30, k30},
        {"thirty more", [&] { player.RunSeconds(1.0); }, 31, k30, k30, 31 * k30, 31 * k30},
        {"frozen",
         [&] {
             // At scale 0 the scaled time stays at 31 steps while unscaled time and the frame
             // count move on to 32.
             Time::timeScale(0);
             player.Step();
         },
         32, 0, k30, 31 * k30, 32 * k30},
        {"60 fps at half speed",
         [&] {
             // A 1/60 s frame at half speed adds 1/120 s of scaled time.
             Time::timeScale(0.5f);
             Time::targetFrameRate(60);
             player.Step();
         },
         33, k60 / 2, k60, 31 * k30 + k60 / 2, 32 * k30 + k60},
        {"one long frame", [&] { player.Step(1.5); }, 34, 0.75f, 1.5f, 31 * k30 + k60 / 2 + 0.75f,
         32 * k30 + k60 + 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(Time::frameCount(), c.frameCount);
        EXPECT_NEAR(Time::deltaTime(), c.delta, 1e-6);
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.unscaledDelta, 1e-6);
        EXPECT_NEAR(Time::time(), c.time, 1e-5);
        EXPECT_NEAR(Time::unscaledTime(), c.unscaledTime, 1e-5);
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.unscaledTime, 1e-5);
    }
    Time::timeScale(-1);
    EXPECT_TRUE(console.ContainsError("Time.timeScale must be zero or positive"));
    // The rejected value leaves the scale from the earlier case in place.
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(PlayerLoopTest, RenderRunsBetweenLateUpdateAndEndOfFrameAndQuitEndsTheRun) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    player.OnRender += [] { Testing::Journal().push_back("render"); };
    // Empties the journal of anything recorded while R was set up, so the list below covers just
    // the one frame.
    TakeJournal();
    player.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("R.Start", "R.Update", "R.LateUpdate", "render", "R.OnEndOfFrame"));
    r->onUpdate = [](Recorder&) { Player::RequestQuit(); };
    // The request comes during the first frame's Update. That frame still runs to its end and is
    // counted, and the second Step returns false, so the result is 1 of 10. Start is absent from
    // the journal below because it already ran in the earlier frame.
    EXPECT_EQ(player.RunFrames(10), 1);  // the frame finishes, then the player quits
    EXPECT_THAT(TakeJournal(), ElementsAre("R.Update", "R.LateUpdate", "render", "R.OnEndOfFrame",
                                           "R.Quit", "R.OnDisable", "R.OnDestroy"));
    EXPECT_FALSE(player.running());
    EXPECT_EQ(Player::Current(), nullptr);
}

TEST_F(PlayerLoopTest, OnePlayerAtATimeAndAMissingFirstSceneIsReported) {
    // Its Boot is refused, so its destructor's Quit finds nothing booted and leaves the fixture's
    // player alone.
    Player second;
    EXPECT_FALSE(second.Boot());
    EXPECT_TRUE(console.ContainsError("another player is running"));
    player.Quit();
    // Booting the same player again after Quit is allowed; false here reports the scene and does
    // not mean that the player stopped.
    EXPECT_FALSE(player.Boot({.firstScene = "Missing"}));
    EXPECT_TRUE(console.ContainsError("Scene 'Missing' couldn't be loaded"));
    EXPECT_TRUE(player.Step());  // runs on with an empty scene
    EXPECT_NE(GameObject::Create("Still works"), nullptr);
}

}  // namespace
}  // namespace Engine
