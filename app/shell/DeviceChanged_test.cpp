/*
 * Takes a simulated player through a screen turn and checks what the watcher reports, then
 * destroys that watcher and checks that a second one stays silent. The watch flag and the event
 * are static, so the fixture resets the flag and adds and removes its own handler around the test.
 */
#include "app/shell/DeviceChanged.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/testing/SceneTestKit.h"

namespace Common {
namespace {

class DeviceChangedTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        DeviceChanged::ResetForTests();
        Engine::Screen::orientation(Engine::ScreenOrientation::Portrait);
        DeviceChanged::OnDeviceChange += handler;
    }
    void TearDown() override {
        DeviceChanged::OnDeviceChange -= handler;
        Engine::Screen::orientation(Engine::ScreenOrientation::Portrait);
        PlayerTest::TearDown();
        // Reset comes after the base teardown, so a watcher destroyed during it cannot leave the
        // flag cleared.
        DeviceChanged::ResetForTests();
    }
    std::vector<std::pair<int, int>> seen;
    Engine::Delegate<void(int, int)> handler = [this](int w, int h) { seen.emplace_back(w, h); };
};

TEST_F(DeviceChangedTest, ATurnReportsTwiceWithTheNewSizeAndTheFirstDestroyEndsAllWatching) {
    auto* watcher = Engine::GameObject::Create("Watch")->AddComponent<DeviceChanged>();
    // Lets the watcher record the portrait values first, so that the turn below counts as a
    // change.
    player.Step();
    EXPECT_TRUE(seen.empty());
    Engine::Screen::orientation(Engine::ScreenOrientation::LandscapeLeft);
    player.RunFrames(3);  // past the next look, 0.06 s later
    const std::pair<int, int> turned{Engine::Screen::width(), Engine::Screen::height()};
    ASSERT_EQ(seen.size(), 2u) << "size and orientation changed between two looks";
    EXPECT_EQ(seen[0], turned);
    EXPECT_EQ(seen[1], turned);

    auto* second = Engine::GameObject::Create("Watch2")->AddComponent<DeviceChanged>();
    (void)second;
    // Clears the flag that the second watcher's loop tests as well.
    Engine::Object::DestroyImmediate(&watcher->gameObject());
    EXPECT_FALSE(DeviceChanged::isWatching());
    seen.clear();
    Engine::Screen::orientation(Engine::ScreenOrientation::Portrait);
    player.RunFrames(5);
    EXPECT_TRUE(seen.empty()) << "no watcher reports again in this run";
}

}  // namespace
}  // namespace Common
