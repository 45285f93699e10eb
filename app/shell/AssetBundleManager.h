#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/AssetBundleDownloader.h"
#include "app/shell/AssetBundleProgress.h"
#include "app/shell/NetworkManager.h"
#include "app/shell/VersionData.h"
#include "engine/archive/AssetBundle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Common::AssetBundle {

// The cache of loaded content archives by name. Archives ship in the package under
// "AssetBundleResources"; before use one is copied into local storage under the same folder
// name and loaded from there. On the app manager's object. Main thread only.
class AssetBundleManager : public Engine::Component {
public:
    using Archive = std::shared_ptr<Engine::AssetBundle>;
    using Release = std::function<void()>;
    using Loaded = std::function<void(Archive, Release)>;
    using Error = std::function<void(const std::string&)>;
    // The version file's record of an archive, or null when it names no such archive.
    using VersionLookup = std::function<const VersionData*(std::string_view bundleName)>;

    Engine::Ref<Manager::NetworkManager> networkManager;
    static void DeclareFields(Engine::FieldList<AssetBundleManager>& f) {
        f.Field("networkManager", &AssetBundleManager::networkManager);
    }

    // Host folder of the packaged archives (read only).
    static std::string ClientReadOnlyPath();
    // Phone folder of the local copies; made when missing.
    static std::string LocalDownloadPath();

    // The version manager tells which archives exist and their sizes.
    void SetVersionLookup(VersionLookup lookup) { versions_ = std::move(lookup); }

    // Copies first when `forceCopy` or when the local file is missing, then loads.
    void LoadAssetBundle(const std::string& name, AssetBundleProgress* view, Loaded onLoaded,
                         Error onError, bool forceCopy);
    // Copies the packaged archive into local storage. A failure logs "no local resources",
    // deletes the partial target and hands the copy's message on ("no enough space" when the
    // space is short); a name the version file does not know: "No such <name> assetBundle".
    void DownloadAssetBundle(const std::string& name, AssetBundleProgress* view,
                             std::function<void()> onDone, Error onError);
    // Unloads a cached archive (with the objects made from it when asked) and forgets it; an
    // uncached name does nothing.
    void UnloadBundle(const std::string& name, bool unloadAllLoadedObjects);

    // A cached archive, or null.
    Archive Cached(const std::string& name) const;
    AssetBundleDownloader* currentLoader() const { return currentLoader_.get(); }

private:
    void CopyAndLoad(const std::string& name, AssetBundleProgress* view, Loaded onLoaded,
                     Error onError);
    void LoadFromLocal(const std::string& name, AssetBundleProgress* view, Loaded onLoaded,
                       Error onError);
    Engine::Routine LoadRoutine(std::string name, std::shared_ptr<Engine::AssetBundleCreateRequest> request,
                                Engine::Ref<AssetBundleDownloader> loader, Loaded onLoaded,
                                Error onError);

    std::map<std::string, Archive, std::less<>> loadedBundles_;
    Engine::Ref<AssetBundleDownloader> currentLoader_;
    VersionLookup versions_;
};

}  // namespace Common::AssetBundle
