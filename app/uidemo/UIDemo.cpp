/*
 * Turns widget events into a status line. Each handler formats its value as text and passes it to
 * Show, which logs it and writes it to the status text. Scenes reach the handlers by the names
 * RegisterMethods stores, and the pulse tween started in Start is held until OnDestroy kills it.
 */
#include "app/uidemo/UIDemo.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"

namespace KvApp {

void UIDemo::RegisterMethods() {
    using Engine::PersistentCallRegistry;
    PersistentCallRegistry::Register<UIDemo>("OnButton", &UIDemo::OnButton);
    PersistentCallRegistry::Register<UIDemo>("OnToggle", &UIDemo::OnToggle);
    PersistentCallRegistry::Register<UIDemo>("OnSlider", &UIDemo::OnSlider);
    PersistentCallRegistry::Register<UIDemo>("OnDropdown", &UIDemo::OnDropdown);
    PersistentCallRegistry::Register<UIDemo>("OnInput", &UIDemo::OnInput);
}

void UIDemo::Start() {
    if (Engine::UI::Image* p = pulse.get()) {
        // The handle is kept because the loop below has no end of its own, and OnDestroy needs it
        // to stop the tween.
        pulseTween_ = Engine::Tweens::Fade(*p, 0.15f, 0.8f);
        pulseTween_->SetLoops(-1, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutSine);
    }
}

void UIDemo::OnDestroy() {
    // Null when no pulse image was set or Start never ran.
    if (pulseTween_) pulseTween_->Kill();
}

void UIDemo::Show(const std::string& what) {
    Engine::Console::Log("ui demo: " + what);
    // Without a status text the message still reaches the log.
    if (Engine::Text* s = status.get()) s->text = what;
}

void UIDemo::OnButton() { Show("button tapped " + std::to_string(++clicks_) + " time(s)"); }
void UIDemo::OnToggle(bool on) { Show(std::string("depth overlay ") + (on ? "on" : "off")); }
void UIDemo::OnSlider(float value) {
    char text[32];
    // Two decimals, so 0.5 shows as "range 0.50".
    std::snprintf(text, sizeof text, "%.2f", value);
    Show(std::string("range ") + text);
}
void UIDemo::OnDropdown(int index) { Show("mode " + std::to_string(index)); }
void UIDemo::OnInput(std::string text) { Show("typed \"" + text + "\""); }

void UIDemo::OnGUI() {
    Engine::GUIStyle style;
    style.fontSize = 34;
    Engine::GUI::Label(Engine::Rect(24, 24, 700, 50),
                       "<color=#FFD700>OnGUI</color> frame " + std::to_string(Engine::Time::frameCount()),
                       style);
}

}  // namespace KvApp
