/*
 * Builds timestamped input events for UI tests and plays them through the player. SetUp prepares
 * the base fixture first, since the input is installed on its player, and steps once before a test
 * body runs. Tap and Drag stamp their events from one frame step after the current unscaled time,
 * then run frames past the last stamp, so a test can check results as soon as they return.
 */
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UIPlayerTest.h"

namespace Engine::Testing {

// A UI player with an event system and the input installed; taps and drags are queued as the
// scenario's input timeline would queue them and play over the following frames.
class WidgetTest : public UIPlayerTest {
protected:
    void SetUp() override {
        UIPlayerTest::SetUp();
        Input::Reset();
        Input::Install(player);
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        player.Step();
    }
    void TearDown() override {
        Input::Reset();
        UIPlayerTest::TearDown();
    }

    double Now() const { return Time::unscaledTimeAsDouble(); }

    static InputEvent At(double time, InputEvent::Kind kind, Vector2 position = {}) {
        InputEvent e;
        e.time = time;
        e.kind = kind;
        e.position = position;
        return e;
    }
    static InputEvent Key(double time, KeyCode key) {
        InputEvent e = At(time, InputEvent::Kind::KeyDown);
        e.key = key;
        return e;
    }
    static InputEvent Typed(double time, std::string text) {
        InputEvent e = At(time, InputEvent::Kind::Text);
        e.text = std::move(text);
        return e;
    }

    // Down now, up `frames` frames later; steps until it is over.
    void Tap(Vector2 p, int frames = 2) {
        const double t = Now() + Time::frameStep();
        Input::Queue(At(t, InputEvent::Kind::TouchDown, p));
        Input::Queue(At(t + frames * Time::frameStep(), InputEvent::Kind::TouchUp, p));
        // With the default of 2 the press is one step ahead and the release three, so four frames
        // leave one spare after the release.
        player.RunFrames(frames + 2);
    }
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        const double t = Now() + Time::frameStep();
        const double dt = Time::frameStep();
        Input::Queue(At(t, InputEvent::Kind::TouchDown, from));
        // With 5 steps the moves cover 0.2, 0.4 and so on up to 1.0 of the way, so the last move
        // already lies on `to` and the release adds no distance. The cast keeps the division from
        // being an integer one, which would give 0 until the last step.
        for (int i = 1; i <= steps; ++i)
            Input::Queue(At(t + i * dt, InputEvent::Kind::TouchMove,
                            from + (to - from) * (static_cast<float>(i) / steps)));
        Input::Queue(At(t + (steps + 1) * dt, InputEvent::Kind::TouchUp, to));
        player.RunFrames(steps + 3);
    }
    UI::Image* Box(const char* name, Vector2 size, Vector2 position = {}, Transform* parent = nullptr) {
        return Element<UI::Image>(name, size, position, parent);
    }

    EventSystem* eventSystem = nullptr;
};

}  // namespace Engine::Testing
