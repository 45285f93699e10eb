#pragma once

#include <functional>
#include <string>

#include "app/shell/AssetBundleProgress.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

namespace Common::Manager {

// Copies files of the app package into local storage. A package file is named by its host
// path under the package's streaming assets (on a phone a "jar:file://" URL); the target is a
// phone path. No server is contacted. Main thread only.
class NetworkManager : public Engine::Component {
public:
    using Done = std::function<void()>;
    using Error = std::function<void(const std::string&)>;

    // Refuses with "no enough space" (logged) when SpaceChecker says `sizeText` bytes do not
    // fit. Otherwise reads the package file one frame and writes the target the next, through
    // a temporary file and a rename, refusing symbolic links on the target's path; a failure
    // hands "<url>;<reason>" to onError and leaves no partial target. With a view, an
    // AssetBundleDownloader shows the progress and ends at full progress, success or not.
    void DownloadFile(const std::string& url, const std::string& savePath,
                      const std::string& sizeText, AssetBundleProgress* progressView, Done onDone,
                      Error onError);
    void DownloadFile(const std::string& url, const std::string& savePath,
                      const std::string& sizeText, Done onDone, Error onError) {
        DownloadFile(url, savePath, sizeText, nullptr, std::move(onDone), std::move(onError));
    }

    // The largest package file it copies.
    static constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

private:
    Engine::Routine CopyRoutine(std::string url, std::string savePath,
                                AssetBundleProgress* view, Done onDone, Error onError);
};

}  // namespace Common::Manager
