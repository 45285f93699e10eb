/*
 * Drives the input through a real player: each test queues a JSON timeline or sets a motion
 * source, steps the player frame by frame and checks what the getters answer. Script runs the same
 * parsing path as a scenario, so these tests cover InputScript and Input together. The input state
 * is shared by the whole process, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonDocument.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

class InputTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since Install needs its player ready.
        PlayerTest::SetUp();
        Input::Reset();
        Input::Install(player);
    }
    void TearDown() override {
        // Also drops a motion source that captured a test's locals by reference, before anything
        // could call it again.
        Input::Reset();
        PlayerTest::TearDown();
    }

    std::vector<InputEvent> Script(const std::string& json, FileError* failure = nullptr) {
        FileError error;
        auto doc = JsonDocument::Parse(json, "scenario.json", error);
        EXPECT_TRUE(doc) << error.Message();
        // The reader's root is named "input", which is why error fields read like "input[0].kind".
        auto events = InputScript::Read(JsonReader(*doc, "input"), "scenario.json", error);
        if (failure) *failure = error;
        // A refused timeline comes back as an empty list, with the reason in `failure`.
        return events.value_or(std::vector<InputEvent>{});
    }

};

TEST_F(InputTest, ATapGoesThroughItsPhasesFrameByFrame) {
    Input::Queue(Script(R"([{"time": 0.1, "kind": "tap", "position": [10, 20], "hold": 0.1}])"));
    std::vector<std::pair<int, TouchPhase>> seen;
    // Twelve steps run well past the lift, so a touch that lingered after Ended would show up as
    // an extra pair.
    for (int i = 0; i < 12; ++i) {
        player.Step();
        if (Input::touchCount() > 0) seen.emplace_back(Time::frameCount(), Input::GetTouch(0).phase);
    }
    // Frame n runs at n / 30 s: down at frame 3 (0.1 s), up at frame 6 (0.2 s).
    const std::vector<std::pair<int, TouchPhase>> expected = {
        {3, TouchPhase::Began}, {4, TouchPhase::Stationary}, {5, TouchPhase::Stationary},
        {6, TouchPhase::Ended}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Input::pendingCount(), 0u);
}

TEST_F(InputTest, ADownAndUpInOneFrameStillShowBothPhases) {
    // Both events are due at 0; the lift is refused in the first step and applied in the second.
    Input::Queue(Script(R"([{"time": 0, "kind": "tap", "position": [5, 5], "hold": 0}])"));
    player.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    player.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    player.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragsMoveWithDeltasAndMultiTouchCanBeOff) {
    Input::Queue(Script(R"([
        {"time": 0, "kind": "drag", "from": [0, 0], "to": [100, 50], "duration": 0.1, "steps": 3},
        {"time": 0, "kind": "touchDown", "finger": 1, "position": [7, 7]}])"));
    // The drag's first move is due in this frame too, but the touch stays in Began. Finger 1 gets
    // index 1 because its down was queued after the drag's down at the same time.
    player.Step();  // 1/30 s
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Set before the step, because the visible list is rebuilt only at a frame start.
    Input::multiTouchEnabled(false);
    player.Step();  // 2/30 s: the second of three steps (the first came with the down)
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Two thirds of the way from 0 to 100; the delta below covers just this frame's one step, 50 /
    // 3 in y.
    EXPECT_NEAR(t.position.x, 200.0f / 3, 1e-3);
    EXPECT_NEAR(t.deltaPosition.y, 50.0f / 3, 1e-3);
    // Out of range: logged, a default touch.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_NE(console.Text().find("Input.GetTouch: index 3 out of bounds"), std::string::npos);
}

TEST_F(InputTest, KeysAndTextLastTheirFrames) {
    // The release waits a frame, but the text does not: only later events of the same key are held
    // back.
    Input::Queue(Script(R"([{"time": 0, "kind": "key", "key": "Escape", "hold": 0},
                            {"time": 0, "kind": "text", "text": "hi"}])"));
    player.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "hi");
    player.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TheGyroscopeFollowsTheMotionSourceOnlyWhenEnabled) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    Input::SetMotionSource([&](double) {
        MotionSample m;
        m.attitude = turned;
        m.gravity = {0, 0, -1};
        return m;
    });
    player.Step();
    // The source has already been sampled, yet the disabled gyroscope keeps its starting attitude
    // while the accelerometer follows.
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity());
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
    Input::gyro().enabled(true);
    player.Step();
    EXPECT_EQ(Input::gyro().attitude(), turned);
    // Time 0 has long passed, so both events apply in the next step.
    Input::Queue(Script(R"([{"time": 0, "kind": "orientation", "value": "LandscapeLeft"},
                            {"time": 0, "kind": "acceleration", "value": [1, 0, 0]}])"));
    player.Step();
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeLeft);
    // The source still reports (0, 0, -1), but the scripted value now wins.
    EXPECT_EQ(Input::acceleration(), Vector3(1, 0, 0));
}

TEST_F(InputTest, TheTimelineRefusesWhatItCannotPlay) {
    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    } cases[] = {
        {R"([{"time": 1, "kind": "swipe"}])", "input[0].kind", "one of"},
        {R"([{"time": 2, "kind": "tap", "position": [0, 0]},
             {"time": 1, "kind": "tap", "position": [0, 0]}])", "input[1].time", "before"},
        {R"([{"time": -1, "kind": "tap", "position": [0, 0]}])", "input[0].time", ""},
        {R"([{"time": 0, "kind": "key", "key": "Hyper"}])", "input[0].key", "unknown key"},
        {R"([{"time": 0, "kind": "tap"}])", "input[0]", "position"},
        {R"([{"time": 0, "kind": "tap", "position": [0, 0], "extra": 1}])", "input[0]", "extra"},
        {R"({"time": 0})", "input", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        FileError error;
        EXPECT_TRUE(Script(c.json, &error).empty());
        EXPECT_EQ(error.file, "scenario.json");
        // A prefix match at position 0, so an error that names a deeper field below the expected
        // one passes too.
        EXPECT_EQ(error.field.rfind(c.field, 0), 0u) << error.Message();
        EXPECT_NE(error.Message().find(c.reason), std::string::npos) << error.Message();
    }
}

TEST_F(InputTest, VibrationIsLoggedAndCounted) {
    // Earlier tests may have counted vibrations, and Reset keeps them, so only the difference is
    // checked.
    const int before = Handheld::vibrationCount();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::vibrationCount(), before + 1);
    EXPECT_NE(console.Text().find("Vibrate"), std::string::npos);
}

}  // namespace
}  // namespace Engine
