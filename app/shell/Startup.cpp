#include "app/shell/Startup.h"

#include <exception>
#include <string>

#include "app/shell/AppManager.h"
#include "app/shell/AppScene.h"
#include "engine/core/Console.h"

namespace Business::Scene {

void Startup::Start() {
    Common::Manager::AppManager* app = nullptr;
    try {
        app = Common::Manager::AppManager::Instance();
    } catch (const std::exception& e) {
        Engine::Console::LogError(std::string("Startup: no app manager: ") + e.what());
        return;
    }
    app->Init(
        [] {
            auto* hub = Common::Manager::AppManager::Instance();
            auto* loader = hub->sceneLoadManager.get();
            if (!loader) {
                Engine::Console::LogError("Startup: the app manager has no SceneLoadManager");
                return;
            }
            loader->LoadScene(Common::AppSceneName(Common::AppScene::Main),
                              Engine::LoadSceneMode::Single, [] {
                                  Common::Manager::AppManager::Instance()->LoadSdk();
                              });
        },
        [](const std::string& error) { Engine::Console::LogError(error); });
}

}  // namespace Business::Scene
