/*
 * Sends each message to the console and then, when an instance is alive, adds it to the collected
 * text, which Show copies into the Text element.
 */
#include "app/shell/JqDebugUI.h"

#include "app/shell/LatestInstance.h"
#include "engine/core/Console.h"

namespace Common {

JqDebugUI* JqDebugUI::Instance() { return LatestInstance<JqDebugUI>::Get(); }

void JqDebugUI::Awake() {
    LatestInstance<JqDebugUI>::Set(this);
    // Looked up once, so the Text must already be on the object.
    element_ = GetComponent<Engine::Text>();
    Show();
}

void JqDebugUI::Show() {
    if (auto* element = element_.get()) element->text = text_;
}

void JqDebugUI::Log(std::string_view message, bool clear) {
    Engine::Console::Log("JqLog:" + std::string(message));
    JqDebugUI* ui = Instance();
    if (!ui) return;
    if (clear) ui->text_.clear();
    ui->text_ += std::string(message) + "\n";
    ui->Show();
}

void JqDebugUI::Clear() { Log("", true); }

}  // namespace Common
