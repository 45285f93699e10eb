/*
 * Passes load, unload and download calls on to the manager and the queue held in its fields, and
 * keeps no other state. Each call looks its target up anew; when the target is missing, an error
 * is logged and the call is dropped with neither callback run.
 */
#include "app/shell/AssetBundleController.h"

#include "engine/core/Console.h"

namespace Common::AssetBundle {

AssetBundleManager* AssetBundleController::Manager() {
    if (auto* m = assetBundleManager.get()) return m;
    Engine::Console::LogError("AssetBundleController: no AssetBundleManager set");
    return nullptr;
}

void AssetBundleController::LoadAssetBundle(const std::string& name, AssetBundleProgress* view,
                                            AssetBundleManager::Loaded onLoaded,
                                            AssetBundleManager::Error onError, bool forceCopy) {
    if (auto* m = Manager()) m->LoadAssetBundle(name, view, std::move(onLoaded), std::move(onError), forceCopy);
}

void AssetBundleController::UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects) {
    if (auto* m = Manager()) m->UnloadBundle(name, unloadAllLoadedObjects);
}

void AssetBundleController::DownloadAssetBundle(Engine::Component* button,
                                                DownloadRequest::Done onDone,
                                                DownloadRequest::Error onError) {
    auto* queue = assetBundleDownloadQueue.get();
    if (!queue) {
        Engine::Console::LogError("AssetBundleController: no AssetBundleDownloadQueue set");
        return;
    }
    // Only queued here: the copy starts in a later Update of the queue, so neither callback runs
    // inside this call.
    queue->Download(DownloadRequest(button, std::move(onDone), std::move(onError)));
}

}  // namespace Common::AssetBundle
