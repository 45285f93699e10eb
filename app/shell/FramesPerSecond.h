#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

namespace Common {

// The frame-rate overlay: the current rate of each measurement interval, their average and
// their minimum, as two-decimal texts. It asks for 120 frames per second when created;
// SwitchFrame toggles between the platform default and 30. The three labels (OverlayLabels)
// draw in the engine's immediate-mode GUI pass, at x 1800. Main thread.
class FramesPerSecond : public Engine::Component, public Engine::IImmediateGUI {
public:
    std::string guiStyle;  // set on the template, not used
    Engine::Ref<Engine::Text> fpsTxt;  // optional: mirrors the current rate
    float updateInterval = 0.5f;

    static void DeclareFields(Engine::FieldList<FramesPerSecond>& f) {
        f.Field("guiStyle", &FramesPerSecond::guiStyle)
            .Field("fpsTxt", &FramesPerSecond::fpsTxt)
            .Field("updateInterval", &FramesPerSecond::updateInterval);
    }

    // Target frame rate: -1 (platform default) when the switch is off, else 30; then flips.
    void SwitchFrame();

    const std::string& fps() const { return fps_; }
    const std::string& average() const { return average_; }
    float minimum() const { return minFps_; }
    // "<color=#FF0000FF>FPS :" + fps + "</color>", then AVE and MinFps, at y 20, 50 and 80.
    std::array<std::string, 3> OverlayLabels() const;
    static constexpr int kLabelX = 1800, kLabelWidth = 120, kLabelHeight = 80, kFontSize = 30;

    void OnGUI() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float accum_ = 0;
    int frames_ = 0;
    float timeLeft_ = 0;
    std::string fps_;
    bool switch_ = false;
    float sumRates_ = 0;
    float minFps_ = 1000;
    int intervals_ = 0;
    std::string average_;
    Engine::GUIStyle labelStyle_{.fontSize = kFontSize};
};

}  // namespace Common
