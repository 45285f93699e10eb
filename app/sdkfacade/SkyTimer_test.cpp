/*
 * Drives the timer through player frames and records which actions ran, covering order, additions
 * from inside an action, empty actions and clearing.
 */
#include "app/sdkfacade/SkyTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace KvApp::SDK {
namespace {

class SkyTimerTest : public Engine::Testing::PlayerTest {};

TEST_F(SkyTimerTest, RunsDueActionsInInsertionOrderIncludingOnesAddedOnTheWay) {
    auto* timer = Engine::GameObject::Create("Timer")->AddComponent<SkyTimer>();
    std::vector<std::string> ran;
    timer->AddAction([&] { ran.push_back("first"); }, 0.05f);
    timer->AddAction([&] { ran.push_back("later"); }, 1.0f);
    timer->AddAction(
        [&] {
            ran.push_back("second");
            // With delay 0 it is due at once, and being appended at the end it is still ahead of
            // the walk that is running its parent.
            timer->AddAction([&] { ran.push_back("added, due now"); }, 0);
        },
        0.05f);
    timer->AddAction(nullptr, 0);  // an entry without an action is dropped quietly
    player.Step();
    player.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added, due now"}));
    // Only "later" is left; the empty entry was removed too.
    EXPECT_EQ(timer->Count(), 1u);
    player.RunSeconds(1.0);
    EXPECT_EQ(ran.back(), "later");
    // Due on the next step, so it would run there if Clear left it in the list.
    timer->AddAction([&] { ran.push_back("cleared"); }, 0);
    timer->Clear();
    player.Step();
    EXPECT_EQ(ran.back(), "later");
}

}  // namespace
}  // namespace KvApp::SDK
