/*
 * Copies one package file per coroutine: DownloadFile checks the space and starts CopyRoutine,
 * which reads, waits a frame, writes and reports through onDone or onError. When there is a view,
 * the routine and the AssetBundleDownloader share one CopyProgress, which the routine advances.
 */
#include "app/shell/NetworkManager.h"

#include <memory>

#include "app/shell/AssetBundleDownloader.h"
#include "app/shell/SpaceChecker.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/SafeFile.h"

namespace Common::Manager {
namespace {

// Read, then written: half way after the read.
class CopyProgress : public ProgressOperation {
public:
    float Progress() const override { return value; }
    float value = 0.0f;
};

}  // namespace

void NetworkManager::DownloadFile(const std::string& url, const std::string& savePath,
                                  const std::string& sizeText, AssetBundleProgress* progressView,
                                  Done onDone, Error onError) {
    // A refusal calls onError before DownloadFile returns, and no coroutine starts.
    if (!SpaceChecker::HasEnoughSpace(sizeText)) {
        Engine::Console::Log("no enough space");
        if (onError) onError("no enough space");
        return;
    }
    StartCoroutine(CopyRoutine(url, savePath, progressView, std::move(onDone), std::move(onError)));
}

// Strings and callbacks are taken by value because the routine outlives the caller's references
// across its waits.
Engine::Routine NetworkManager::CopyRoutine(std::string url, std::string savePath,
                                            AssetBundleProgress* view, Done onDone,
                                            Error onError) {
    auto progress = std::make_shared<CopyProgress>();
    Engine::Ref<AssetBundleDownloader> downloader;
    if (view) downloader = gameObject().AddComponent<AssetBundleDownloader>()->Init(progress, view);
    co_await Engine::WaitForNextFrame{};
    std::string error;
    auto bytes = Engine::SafeFile::Read(url, error, kMaxFileBytes);
    // Half is reached even when the read failed; only a successful write sets 1.
    progress->value = 0.5f;
    if (bytes) {
        co_await Engine::WaitForNextFrame{};
        if (auto r = Engine::DeviceFiles::WriteAllText(savePath, *bytes, {.refuseSymlinks = true}); !r)
            error = r.error;
        else
            progress->value = 1.0f;
    }
    if (auto* d = downloader.get()) d->Destroy();
    // An empty error marks success. A write of "a.json" that fails with "denied" hands over
    // "a.json;denied".
    if (error.empty()) {
        if (onDone) onDone();
    } else if (onError) {
        onError(url + ";" + error);
    }
}

}  // namespace Common::Manager
