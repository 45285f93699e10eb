#include "sdk/dadorira/sample/RotateImage.h"

namespace Vantrix::V0::DaDorira::Sample {

std::pair<float, Engine::Vector2> RotateImage::TurnFor(Engine::ScreenOrientation orientation, Engine::Vector2 noted) {
    const Engine::Vector2 swapped(noted.y, noted.x);
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait: return {270.0f, swapped};
        case Engine::ScreenOrientation::PortraitUpsideDown: return {90.0f, swapped};
        case Engine::ScreenOrientation::LandscapeRight: return {180.0f, noted};
        default: return {0.0f, noted};
    }
}

void RotateImage::Start() {
    if (rectTransform) noted_ = rectTransform->sizeDelta;
}

void RotateImage::Update() {
    const Engine::ScreenOrientation now = Engine::Screen::orientation();
    if (last_ && *last_ == now) return;
    if (rectTransform) {
        const auto [angle, size] = TurnFor(now, noted_);
        rectTransform->localRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3(0, 0, 1)));
        rectTransform->sizeDelta = size;
    }
    last_ = now;
}

}  // namespace Vantrix::V0::DaDorira::Sample
