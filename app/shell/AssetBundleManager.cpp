/*
 * Turns an archive name into a loaded archive in up to three stages: a copy from the package, an
 * asynchronous load of the local file, and an entry in loadedBundles_ that answers later calls.
 * DownloadAssetBundle does the copy alone, while LoadAssetBundle goes on to LoadFromLocal,
 * directly or through CopyAndLoad. LoadRoutine fills the cache and UnloadBundle removes from it.
 */
#include "app/shell/AssetBundleManager.h"

#include "app/shell/FileUtil.h"
#include "engine/archive/AssetBundleCreateRequest.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/scene/GameObject.h"

namespace Common::AssetBundle {

std::string AssetBundleManager::ClientReadOnlyPath() {
    return (Engine::Application::streamingAssetsPath() / "AssetBundleResources").string();
}

std::string AssetBundleManager::LocalDownloadPath() {
    std::string path = Engine::Application::persistentDataPath() + "/AssetBundleResources";
    FileUtil::CreateDirectory(path);
    return path;
}

AssetBundleManager::Archive AssetBundleManager::Cached(const std::string& name) const {
    auto it = loadedBundles_.find(name);
    return it == loadedBundles_.end() ? nullptr : it->second;
}

void AssetBundleManager::LoadAssetBundle(const std::string& name, AssetBundleProgress* view,
                                         Loaded onLoaded, Error onError, bool forceCopy) {
    if (forceCopy || !FileUtil::FileExists(LocalDownloadPath() + "/" + name))
        CopyAndLoad(name, view, std::move(onLoaded), std::move(onError));
    else
        LoadFromLocal(name, view, std::move(onLoaded), std::move(onError));
}

void AssetBundleManager::DownloadAssetBundle(const std::string& name, AssetBundleProgress* view,
                                             std::function<void()> onDone, Error onError) {
    // Until SetVersionLookup has supplied a lookup, every name counts as unknown.
    const VersionData* record = versions_ ? versions_(name) : nullptr;
    if (!record) {
        if (onError) onError("No such " + name + " assetBundle");
        return;
    }
    // Archive names come from the version file: one plain name inside the folder, nothing else.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        if (onError) onError("No such " + name + " assetBundle");
        return;
    }
    auto* network = networkManager.get();
    // The field is left unset, so a NetworkManager added below is found by GetComponent on the
    // next call instead of being added twice.
    if (!network) network = gameObject().GetComponent<Manager::NetworkManager>();
    if (!network) network = gameObject().AddComponent<Manager::NetworkManager>();
    const std::string target = LocalDownloadPath() + "/" + name;
    network->DownloadFile(
        ClientReadOnlyPath() + "/" + name, target, record->bundleSize, view,
        [onDone] {
            if (onDone) onDone();
        },
        [target, onError](const std::string& message) {
            Engine::Console::Log("no local resources");
            // A partial file left here would pass the FileExists test in LoadAssetBundle and be
            // loaded without a new copy.
            FileUtil::DeleteFile(target);
            if (onError) onError(message);
        });
}

void AssetBundleManager::CopyAndLoad(const std::string& name, AssetBundleProgress* view,
                                     Loaded onLoaded, Error onError) {
    Engine::Ref<AssetBundleManager> self = this;
    DownloadAssetBundle(
        name, view,
        [self, name, view, onLoaded, onError] {
            if (auto* me = self.get()) me->LoadFromLocal(name, view, onLoaded, onError);
        },
        onError);
}

void AssetBundleManager::LoadFromLocal(const std::string& name, AssetBundleProgress* view,
                                       Loaded onLoaded, Error onError) {
    // The cache wins even after a forced copy: the new file is read only once UnloadBundle has
    // dropped the old archive. The release action passed here is empty, so callers must test it
    // before calling it.
    if (Archive cached = Cached(name)) {
        if (onLoaded) onLoaded(cached, {});
        return;
    }
    const std::string phonePath = LocalDownloadPath() + "/" + name;
    auto host = Engine::DeviceStorage::Resolve(phonePath);
    if (!host || Engine::DeviceFiles::PathHasSymlink(phonePath) || !Engine::DeviceFiles::IsFile(phonePath)) {
        if (onError) onError(phonePath + ": no archive file there");
        return;
    }
    auto request = Engine::AssetBundle::LoadFromFileAsync(*host);
    // Only the progress display of the earlier load ends here; its LoadRoutine runs on and still
    // answers its caller.
    if (auto* previous = currentLoader_.get()) previous->DestroyImmediately();
    auto* loader = gameObject().AddComponent<AssetBundleDownloader>();
    loader->Init(std::make_shared<AsyncOperationProgressSource>(request), view);
    currentLoader_ = loader;
    StartCoroutine(LoadRoutine(name, std::move(request), loader, std::move(onLoaded), std::move(onError)));
}

// The parameters are taken by value because the coroutine resumes after LoadFromLocal has
// returned.
Engine::Routine AssetBundleManager::LoadRoutine(
    std::string name, std::shared_ptr<Engine::AssetBundleCreateRequest> request,
    Engine::Ref<AssetBundleDownloader> loader, Loaded onLoaded, Error onError) {
    Engine::Console::Log("start load progress");
    co_await std::static_pointer_cast<Engine::AsyncOperation>(request);
    Archive archive = request->assetBundle();
    if (!archive) {
        // A damaged or refused file: the engine logged why; the caller hears it too.
        if (auto* l = loader.get()) l->Destroy();
        if (onError) onError("cannot load the archive " + name + ": " + request->error());
        co_return;
    }
    // Two loads of one name can overlap, since neither finds it cached at the start. The first to
    // finish stays, and both callers get that archive.
    if (!Cached(name)) loadedBundles_[name] = archive;
    // After a success the loader stays until the caller runs this, so the caller decides when the
    // view is hidden. If a newer load has already replaced the loader, it does nothing.
    Release release = [loader] {
        if (auto* l = loader.get()) l->Destroy();
    };
    if (onLoaded) onLoaded(Cached(name), release);
}

void AssetBundleManager::UnloadBundle(const std::string& name, bool unloadAllLoadedObjects) {
    auto it = loadedBundles_.find(name);
    if (it == loadedBundles_.end()) return;
    if (it->second && it->second->isLoaded()) it->second->Unload(unloadAllLoadedObjects);
    // Drops only the cache's share; a caller may still hold the unloaded archive.
    loadedBundles_.erase(it);
}

}  // namespace Common::AssetBundle
