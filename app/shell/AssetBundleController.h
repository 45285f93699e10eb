#pragma once

#include <string>

#include "app/shell/AssetBundleDownloadQueue.h"
#include "app/shell/AssetBundleManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Common::AssetBundle {

// The face through which the app loads, unloads and queues content archives. Every callback
// is optional. Main thread only.
class AssetBundleController : public Engine::Component {
public:
    Engine::Ref<AssetBundleManager> assetBundleManager;
    Engine::Ref<AssetBundleDownloadQueue> assetBundleDownloadQueue;
    static void DeclareFields(Engine::FieldList<AssetBundleController>& f) {
        f.Field("assetBundleManager", &AssetBundleController::assetBundleManager)
            .Field("assetBundleDownloadQueue", &AssetBundleController::assetBundleDownloadQueue);
    }

    void LoadAssetBundle(const std::string& name, AssetBundleProgress* view,
                         AssetBundleManager::Loaded onLoaded, AssetBundleManager::Error onError,
                         bool forceCopy);
    // The picture archives ("icons", "thumbnails"): no forced copy.
    void LoadAssetBundleWithoutScene(const std::string& name, AssetBundleProgress* view,
                                     AssetBundleManager::Loaded onLoaded,
                                     AssetBundleManager::Error onError) {
        LoadAssetBundle(name, view, std::move(onLoaded), std::move(onError), false);
    }
    void UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects);
    // Queues a copy of the entry's archive (an IBundleEntry component).
    void DownloadAssetBundle(Engine::Component* button, DownloadRequest::Done onDone,
                             DownloadRequest::Error onError);

private:
    AssetBundleManager* Manager();
};

}  // namespace Common::AssetBundle
