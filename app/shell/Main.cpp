/*
 * Binds the scene UI container at once in Start and leaves the rest of the UI to OnMainReady,
 * which runs when the app manager reports success.
 */
#include "app/shell/Main.h"

#include <string>

#include "app/shell/AppManager.h"
#include "app/shell/Esc.h"
#include "app/shell/UIMain.h"
#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"

namespace Business::Scene {

void Main::Awake() { gameObject().AddComponent<Common::Esc>(); }

void Main::Start() {
    auto* app = Common::Manager::AppManager::Instance();
    if (auto* ui = app->sceneUIManager.get()) ui->Init(sceneUI.get());
    // The callback holds a Ref instead of this, so a completion that arrives after the component
    // is destroyed does nothing.
    Engine::Ref<Main> self = this;
    app->Init(
        [self] {
            if (auto* me = self.get()) me->OnMainReady();
        },
        [](const std::string& error) { Engine::Console::LogError(error); });
}

void Main::OnMainReady() {
    if (auto* canvas = Engine::GameObject::Find("Canvas")) canvas->AddComponent<Common::UIMain>();
    if (auto* menu = scroll.get()) menu->SetActive(true);
}

}  // namespace Business::Scene
