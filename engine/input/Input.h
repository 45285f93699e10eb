#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Gyroscope.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Player;

// The phone's input as the app reads it each frame: touches, keys (the back button is
// Escape), typed text, accelerometer, gyroscope and device orientation. Here the screen and
// the sensors are scripted: events queued with Queue (from the scenario's input timeline)
// take effect at the start of the first frame whose time has reached theirs, and the motion
// source (the phone's track) feeds the accelerometer and gyroscope. Values hold for a whole
// frame. Main thread only.
class Input {
public:
    // Frame hooks: Install makes the player advance the input at the start of every frame.
    static void Install(Player& player);
    // Back to no touches, no keys, an empty queue, no motion source, gyroscope off.
    static void Reset();

    // Touches, in the order their fingers went down. With multi-touch off, only the first.
    static int touchCount();
    // Touch `index`; an index outside 0..touchCount()-1 is logged and answers a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool on);
    static bool touchSupported() { return true; }

    // The first finger seen as the mouse (button 0), as on a phone.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame.
    static const std::string& inputString();

    // Gravity plus user acceleration, in g, device axes.
    static Vector3 acceleration();
    static Gyroscope& gyro();
    static DeviceOrientation deviceOrientation();

    // Scripted input. Events keep their order; those of one time apply in the order queued. A
    // finger that went down in this frame is not lifted before the next frame, so a tap is
    // always seen.
    static void Queue(const InputEvent& event);
    static void Queue(const std::vector<InputEvent>& events);
    static std::size_t pendingCount();
    using MotionSource = std::function<MotionSample(double time)>;
    static void SetMotionSource(MotionSource source);

    // Advances to the frame starting at unscaled time `now` (the player's hook calls this).
    static void BeginFrame(double now, float deltaTime);
};

// Vibration of the phone: logged ("Vibrate") and counted, for tests and run logs.
class Handheld {
public:
    static void Vibrate();
    static int vibrationCount();
};

}  // namespace Engine
