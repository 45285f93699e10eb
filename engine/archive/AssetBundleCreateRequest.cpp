/*
 * Loads an archive as a small state machine driven by posted work: the first step reads and opens
 * the file, later steps unpack a slice each, and the step that finishes unpacking also registers
 * the bundle. Each outcome ends in Finish, with a message when refused, which stops the reposting.
 */
#include "engine/archive/AssetBundleCreateRequest.h"

#include "engine/archive/ArchiveFile.h"
#include "engine/archive/AssetBundle.h"
#include "engine/runtime/SynchronizationContext.h"

namespace Engine {

namespace {

constexpr std::uint64_t kBytesPerFrame = 4ull << 20;

}  // namespace

// The posted work holds the request, so it lives until done even if the caller drops it.
void AssetBundleCreateRequest::Start(const std::shared_ptr<AssetBundleCreateRequest>& request) {
    // Work posted from a post runs the next frame, so each step is one frame's work.
    if (auto context = SynchronizationContext::Main()) context->Post([request] {
            request->Step();
            if (!request->isDone()) Start(request);
        });
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::filesystem::path path, ArchiveLimits limits)
    : path_(std::move(path)), limits_(limits) {}

void AssetBundleCreateRequest::Fail(const ArchiveError& error) {
    ArchiveFile::LogRefusal(path_, error);
    Finish(error.Message());
}

void AssetBundleCreateRequest::Step() {
    ArchiveError error;
    if (!opened_) {
        std::vector<std::uint8_t> bytes;
        if (!ArchiveFile::Read(path_, limits_, bytes, error) ||
            !reader_.Open(std::move(bytes), limits_, error))
            return Fail(error);
        opened_ = true;
        SetProgress(0.1f);
        return;
    }
    bool done = false;
    if (!reader_.Extract(kBytesPerFrame, done, error)) return Fail(error);
    // Unpacking fills the range from 0.1 to 0.9, so a reader that is half done shows 0.5.
    SetProgress(0.1f + 0.8f * reader_.progress());
    if (!done) return;
    bundle_ = AssetBundle::Register(reader_.TakeEntries(), error);
    if (!bundle_) return Fail(error);
    SetProgress(1.0f);
    Finish();
}

}  // namespace Engine
