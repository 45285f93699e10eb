#include "sdk/dadorira/sample/RotateAroundZAxisOnOrientationChange.h"

#include "engine/scene/Transform.h"

namespace Vantrix::V0::DaDorira::Sample {

std::optional<float> RotateAroundZAxisOnOrientationChange::AngleFor(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait: return 270.0f;
        case Engine::ScreenOrientation::PortraitUpsideDown: return 90.0f;
        case Engine::ScreenOrientation::LandscapeLeft: return 0.0f;
        case Engine::ScreenOrientation::LandscapeRight: return 180.0f;
        default: return std::nullopt;
    }
}

void RotateAroundZAxisOnOrientationChange::Update() {
    if (Engine::Screen::orientation() != last_) Turn();
}

void RotateAroundZAxisOnOrientationChange::Turn() {
    const Engine::ScreenOrientation now = Engine::Screen::orientation();
    if (const auto angle = AngleFor(now)) {
        const Engine::Vector3 e = transform().localEulerAngles();
        transform().localEulerAngles(Engine::Vector3(e.x, e.y, *angle));
    }
    last_ = now;
}

}  // namespace Vantrix::V0::DaDorira::Sample
