/*
 * Averages the frame rate over intervals of updateInterval seconds and shows it as text. Start
 * arms the countdown and Update runs it down; when it ends, the interval's rate, the minimum and
 * the overall average are refreshed and the sums start again. OnGUI draws the latest values, with
 * the GUI registration added in OnEnable and taken back in OnDisable.
 */
#include "app/shell/FramesPerSecond.h"

#include <cstdio>

#include "engine/runtime/Time.h"

namespace Common {
namespace {

std::string TwoDecimals(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace

void FramesPerSecond::Awake() { Engine::Time::targetFrameRate(120); }

void FramesPerSecond::Start() { timeLeft_ = updateInterval; }

void FramesPerSecond::OnEnable() { Engine::GUI::AddClient(this); }

void FramesPerSecond::OnDisable() { Engine::GUI::RemoveClient(this); }

void FramesPerSecond::OnGUI() {
    const auto labels = OverlayLabels();
    const float ys[] = {20, 50, 80};
    for (int i = 0; i < 3; ++i)
        Engine::GUI::Label(Engine::Rect(kLabelX, ys[i], kLabelWidth, kLabelHeight), labels[i], labelStyle_);
}

void FramesPerSecond::Update() {
    const float dt = Engine::Time::deltaTime();
    if (dt <= 0) return;  // a paused frame measures nothing
    timeLeft_ -= dt;
    // The return above keeps this from dividing by zero. Two frames of 0.05 s at scale 1 add 20
    // each, and 40 / 2 shows as 20.00.
    accum_ += Engine::Time::timeScale() / dt;
    ++frames_;
    if (timeLeft_ <= 0) {
        const float rate = accum_ / static_cast<float>(frames_);
        fps_ = TwoDecimals(rate);
        if (rate <= minFps_) minFps_ = rate;
        sumRates_ += rate;
        ++intervals_;
        // The mean of the interval rates, so each interval weighs the same however many frames it
        // had.
        average_ = TwoDecimals(sumRates_ / static_cast<float>(intervals_));
        accum_ = 0;
        frames_ = 0;
        timeLeft_ = updateInterval;
    }
    if (auto* text = fpsTxt.get()) text->text = fps_;
}

void FramesPerSecond::SwitchFrame() {
    Engine::Time::targetFrameRate(switch_ ? 30 : -1);
    switch_ = !switch_;
}

std::array<std::string, 3> FramesPerSecond::OverlayLabels() const {
    return {"<color=#FF0000FF>FPS :" + fps_ + "</color>",
            "<color=#FF0000FF>AVE :" + average_ + "</color>",
            "<color=#FF0000FF>MinFps :" + TwoDecimals(minFps_) + "</color>"};
}

}  // namespace Common
