#pragma once

#include <functional>
#include <string>

#include "app/shell/AssetBundleController.h"
#include "app/shell/AssetBundleDownloadQueue.h"
#include "app/shell/NetworkManager.h"
#include "app/shell/SceneLoadManager.h"
#include "app/shell/SceneUIManager.h"
#include "app/shell/Singleton.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Common::Manager {

// The app-wide hub: one persistent object (built from the resource template "AppManager" on
// first access, or the one a scene holds) whose components are the shell's managers. Every
// part of the shell reaches a manager through AppManager::Instance(). Managers not built yet
// have no field here. Main thread only.
class AppManager : public Common::Util::Singleton<AppManager> {
public:
    Engine::Ref<SceneLoadManager> sceneLoadManager;
    Engine::Ref<AssetBundle::AssetBundleController> assetBundleController;
    Engine::Ref<AssetBundle::AssetBundleDownloadQueue> assetBundleDownloadQueue;
    Engine::Ref<NetworkManager> networkManager;
    Engine::Ref<SceneUIManager> sceneUIManager;
    // The SDK facade's component of the SDK object; empty until LoadSdk.
    Engine::Ref<Engine::Component> sdkManager;
    bool isInitialized = false;

    static void DeclareFields(Engine::FieldList<AppManager>& f) {
        f.Field("sceneLoadManager", &AppManager::sceneLoadManager)
            .Field("assetBundleController", &AppManager::assetBundleController)
            .Field("assetBundleDownloadQueue", &AppManager::assetBundleDownloadQueue)
            .Field("networkManager", &AppManager::networkManager)
            .Field("sceneUIManager", &AppManager::sceneUIManager);
    }

    // The resource template of the SDK object.
    static constexpr const char* kSdkTemplate = "Prefabs/SDKManager";

    // First-time initialisation of the shell: the first call does the work and sets
    // isInitialized after onDone returns; later calls run onDone at once.
    void Init(std::function<void()> onDone, std::function<void(const std::string&)> onError);

    // Builds the SDK object from "Prefabs/SDKManager" under the app manager's object (so it
    // survives scene loads) and keeps its SDK facade component. On Android it calls the
    // facade's Init; on any other platform it disables that component and deactivates the
    // object, and the shell runs without the SDK. Once per run: later calls do nothing. A
    // missing template is logged and leaves sdkManager empty.
    void LoadSdk();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> sdkObject_;
};

}  // namespace Common::Manager
