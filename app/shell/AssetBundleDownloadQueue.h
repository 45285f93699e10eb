#pragma once

#include <deque>

#include "app/shell/AssetBundleManager.h"
#include "app/shell/DownloadRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Common::AssetBundle {

// First in, first out: copies one menu entry's archive at a time, checking for the next at
// each frame. A failed copy is not retried. On the app manager's object. Main thread only.
class AssetBundleDownloadQueue : public Engine::Component {
public:
    Engine::Ref<AssetBundleManager> assetBundleManager;
    static void DeclareFields(Engine::FieldList<AssetBundleDownloadQueue>& f) {
        f.Field("assetBundleManager", &AssetBundleDownloadQueue::assetBundleManager);
    }

    void Download(DownloadRequest request) { requests_.push_back(std::move(request)); }
    bool isDownloading() const { return isDownloading_; }
    std::size_t pending() const { return requests_.size(); }

protected:
    void Update() override;

private:
    std::deque<DownloadRequest> requests_;
    bool isDownloading_ = false;
};

}  // namespace Common::AssetBundle
