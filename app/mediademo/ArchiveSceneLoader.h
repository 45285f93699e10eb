#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {
class AssetBundle;
}

namespace KvApp {

// Loads a content archive of the package over frames (`archive`, relative to StreamingAssets),
// tells its progress, then loads the archive's scene `scene` beside the current one. A refused
// archive is reported by the engine (one line) and nothing is loaded. The archive is unloaded,
// leaving its objects, when the loader goes.
class ArchiveSceneLoader : public Engine::Component {
public:
    std::string archive;
    std::string scene;
    static void DeclareFields(Engine::FieldList<ArchiveSceneLoader>& f) {
        f.Field("archive", &ArchiveSceneLoader::archive).Field("scene", &ArchiveSceneLoader::scene);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Load();
    std::shared_ptr<Engine::AssetBundle> bundle_;
};

}  // namespace KvApp
