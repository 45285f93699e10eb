#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class DeviceOrientation {
    Unknown = 0, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown
};

// One step of scripted input, at `time` seconds of unscaled engine time. Touch positions are
// screen pixels, origin bottom-left.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text, Acceleration, Orientation };
    double time = 0;
    Kind kind = Kind::TouchDown;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
    Vector3 vector;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
};

// What the phone's motion sensors read at a time (seconds): the simulated device answers
// this from the phone's track.
struct MotionSample {
    Quaternion attitude = Quaternion::identity();
    Vector3 rotationRate;     // radians per second, device axes
    Vector3 gravity{0, -1, 0};  // in g, device axes
    Vector3 userAcceleration;   // in g, without gravity
};

}  // namespace Engine
