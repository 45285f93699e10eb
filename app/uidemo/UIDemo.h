#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KvApp {

// The UI demo scene's controller: the scene binds its widgets' events to these methods, which
// log what happened ("ui demo: ...") and show it in `status`; it pulses `pulse` with a
// back-and-forth tween and writes a frame counter with the immediate-mode GUI.
class UIDemo : public Engine::Component, public Engine::IImmediateGUI {
public:
    Engine::Ref<Engine::UI::Image> pulse;
    Engine::Ref<Engine::Text> status;

    static void DeclareFields(Engine::FieldList<UIDemo>& f) {
        f.Field("pulse", &UIDemo::pulse).Field("status", &UIDemo::status);
    }
    // The methods scene files may bind (call once at start-up).
    static void RegisterMethods();

    void OnButton();
    void OnToggle(bool on);
    void OnSlider(float value);
    void OnDropdown(int index);
    void OnInput(std::string text);

    void OnGUI() override;

protected:
    void Start() override;
    void OnEnable() override { Engine::GUI::AddClient(this); }
    void OnDisable() override { Engine::GUI::RemoveClient(this); }
    void OnDestroy() override;

private:
    void Show(const std::string& what);
    std::shared_ptr<Engine::Tween> pulseTween_;
    int clicks_ = 0;
};

}  // namespace KvApp
