/*
 * Works through waiting copy requests one at a time: Update hands the front one to the manager,
 * and either callback clears the flag that holds back the next.
 */
#include "app/shell/AssetBundleDownloadQueue.h"

#include "app/shell/IBundleEntry.h"

namespace Common::AssetBundle {

void AssetBundleDownloadQueue::Update() {
    if (requests_.empty() || isDownloading_) return;
    auto* manager = assetBundleManager.get();
    if (!manager) manager = gameObject().GetComponent<AssetBundleManager>();
    if (!manager) return;  // nothing can copy; the requests wait
    // Set before the call, because the manager can report an unknown name at once; set after it,
    // the flag would stay true and block the queue.
    isDownloading_ = true;
    DownloadRequest request = std::move(requests_.front());
    requests_.pop_front();
    auto* entry = dynamic_cast<IBundleEntry*>(request.Button.get());
    if (!entry) {
        isDownloading_ = false;
        if (request.OnError) request.OnError("the menu entry of a queued copy is gone");
        return;
    }
    Engine::Ref<AssetBundleDownloadQueue> self = this;
    manager->DownloadAssetBundle(
        entry->BundleName(), entry->ProgressView(),
        [self, request] {
            auto* me = self.get();
            if (me) me->isDownloading_ = false;
            // The finished request has already been popped, so with two queued the first reports
            // false and the second true.
            if (request.OnDone) request.OnDone(!me || me->requests_.empty(), request.Button.get());
        },
        [self, request](const std::string& message) {
            if (auto* me = self.get()) me->isDownloading_ = false;
            if (request.OnError) request.OnError(message);
        });
}

}  // namespace Common::AssetBundle
