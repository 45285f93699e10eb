#pragma once

#include <filesystem>
#include <memory>

#include "engine/archive/ArchiveReader.h"
#include "engine/scene/AsyncOperation.h"

namespace Engine {

class AssetBundle;

// An archive loading over frames (AssetBundle::LoadFromFileAsync). Done when loaded or
// refused; `assetBundle()` is null when refused (the reason is logged and in error()).
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }

    AssetBundleCreateRequest(std::filesystem::path path, ArchiveLimits limits);
    // Runs one step per frame, from the next frame on, until done.
    static void Start(const std::shared_ptr<AssetBundleCreateRequest>& request);

private:
    void Step();

    void Fail(const ArchiveError& error);

    std::filesystem::path path_;
    ArchiveLimits limits_;
    ArchiveReader reader_;
    bool opened_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace Engine
