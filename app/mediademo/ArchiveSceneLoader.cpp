#include "app/mediademo/ArchiveSceneLoader.h"

#include <cstdio>

#include "engine/archive/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/scene/SceneManager.h"

namespace KvApp {

void ArchiveSceneLoader::Start() { StartCoroutine(Load()); }

Engine::Routine ArchiveSceneLoader::Load() {
    auto request = Engine::AssetBundle::LoadFromFileAsync(Engine::Application::streamingAssetsPath() / archive);
    int frames = 0;
    std::string steps;
    while (!request->isDone()) {
        co_await Engine::WaitForNextFrame{};
        ++frames;
        char step[16];
        std::snprintf(step, sizeof step, "%s%.2f", steps.empty() ? "" : " ", request->progress());
        steps += step;
    }
    bundle_ = request->assetBundle();
    if (!bundle_) co_return;
    Engine::Console::Log("EngineDemo: archive '" + bundle_->name() + "' loaded over " +
                         std::to_string(frames) + " frames (progress " + steps + "), " +
                         std::to_string(bundle_->GetAllAssetNames().size()) + " assets; loading scene '" +
                         scene + "'");
    Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
}

void ArchiveSceneLoader::OnDestroy() {
    if (bundle_) bundle_->Unload(false);
}

}  // namespace KvApp
