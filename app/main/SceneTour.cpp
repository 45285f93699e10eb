#include "app/main/SceneTour.h"

#include <memory>

#include "app/main/ReportText.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/shell/AppManager.h"
#include "engine/core/Console.h"

namespace KvApp {

namespace {

void Say(const std::string& text) {
    Engine::Console::Log("[SceneTour] " + Stamp() + text);
}

}  // namespace

void SceneTour::Start() { StartCoroutine(Tour()); }

Engine::Routine SceneTour::Tour() {
    using Common::Manager::AppManager;
    AppManager* app = AppManager::Instance();
    app->Init({}, {});
    app->LoadSdk();
    auto* sdk = SDK::SingleClass<SDK::SDKManager>::Instance();
    if (!sdk->IsSdkCreated()) {
        Say("the SDK facade was not initialised; the tour ends");
        co_return;
    }
    std::string current;
    for (const std::string& next : scenes) {
        auto closed = std::make_shared<bool>(false);
        sdk->SwitchScene(nullptr, [closed] { *closed = true; });
        Engine::WaitUntil switched{[closed] { return *closed; }};
        co_await std::move(switched);
        Say("closed " + (current.empty() ? std::string("the start") : current) + "; loading " + next);
        if (!current.empty()) {
            auto unloaded = std::make_shared<bool>(false);
            app->sceneLoadManager->UnloadScene(current, [unloaded] { *unloaded = true; });
            Engine::WaitUntil gone{[unloaded] { return *unloaded; }};
            co_await std::move(gone);
        }
        auto loaded = std::make_shared<bool>(false);
        app->sceneLoadManager->LoadScene(next, Engine::LoadSceneMode::Additive, [loaded] { *loaded = true; });
        Engine::WaitUntil in{[loaded] { return *loaded; }};
        co_await std::move(in);
        current = next;
        co_await Engine::WaitForSeconds{secondsPerScene};
    }
    auto closed = std::make_shared<bool>(false);
    sdk->SwitchScene(nullptr, [closed] { *closed = true; });
    Engine::WaitUntil switched{[closed] { return *closed; }};
    co_await std::move(switched);
    if (!current.empty()) app->sceneLoadManager->UnloadScene(current);
    Say("closed " + current + "; the SDK streams and the AR session are closed");
}

}  // namespace KvApp
