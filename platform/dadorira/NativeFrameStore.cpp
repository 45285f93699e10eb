/*
 * Holds the state behind the native entry points under one mutex: the open session, its latest
 * frame and the acquired depth images, all known to callers by number. Frames are published into
 * an open session, and acquiring an image shares the frame's depth, so it outlives later frames
 * and the session until Release. The public calls lock for themselves; NextHandle, IsCurrent and
 * FindByNdk rely on the caller holding the lock.
 */
#include "platform/dadorira/NativeFrameStore.h"

#include "platform/dadorira/dadorira_native.h"

namespace Platform::DaDorira {

NativeFrameStore& NativeFrameStore::Instance() {
    static NativeFrameStore store;
    return store;
}

// Sessions, frames, images and NDK images all draw on this one counter, and opening a session does
// not restart it, so a stale handle does not match a newer object.
std::uintptr_t NativeFrameStore::NextHandle() {
    // Spaced and offset so that small integers and handles of other kinds never match.
    counter_ += 0x10;
    return 0x5d000000u + counter_;
}

std::uintptr_t NativeFrameStore::OpenSession() {
    std::lock_guard lock(mutex_);
    // Drops the previous frame, so CurrentFrame reports an error until the first publish.
    frame_ = {};
    session_ = NextHandle();
    return session_;
}

// images_ is left alone: held images stay readable and still count towards the limit.
void NativeFrameStore::CloseSession() {
    std::lock_guard lock(mutex_);
    session_ = 0;
    frame_ = {};
}

std::uintptr_t NativeFrameStore::Session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

std::uintptr_t NativeFrameStore::PublishFrame(std::int64_t timestampNs,
                                              std::shared_ptr<const Depth16Image> depth) {
    std::lock_guard lock(mutex_);
    // A publish after the session closed stores nothing and returns 0.
    if (!session_) return 0;
    frame_ = {NextHandle(), timestampNs, std::move(depth)};
    return frame_.handle;
}

std::size_t NativeFrameStore::AcquiredImages() const {
    std::lock_guard lock(mutex_);
    return images_.size();
}

bool NativeFrameStore::IsCurrent(std::uintptr_t session, std::uintptr_t frame) const {
    // After CloseSession the stored handles are 0, so without the zero checks a caller passing
    // zeros would match.
    return session_ && session == session_ && frame && frame == frame_.handle;
}

std::int32_t NativeFrameStore::CurrentFrame(std::uintptr_t& frame) const {
    std::lock_guard lock(mutex_);
    if (!session_ || !frame_.handle) return DD_ERROR_SESSION_NOT_RUNNING;
    frame = frame_.handle;
    return DD_SUCCESS;
}

std::int32_t NativeFrameStore::Timestamp(std::uintptr_t session, std::uintptr_t frame,
                                         std::int64_t& out) const {
    std::lock_guard lock(mutex_);
    if (!IsCurrent(session, frame)) return DD_ERROR_INVALID_ARGUMENT;
    out = frame_.timestampNs;
    return DD_SUCCESS;
}

std::int32_t NativeFrameStore::AcquireDepthImage(std::uintptr_t session, std::uintptr_t frame,
                                                 std::uintptr_t& image) {
    std::lock_guard lock(mutex_);
    if (!IsCurrent(session, frame)) return DD_ERROR_INVALID_ARGUMENT;
    // A frame may be published without depth. Refusing it here means each stored image has depth,
    // which Width, Height and PlaneData dereference unchecked.
    if (!frame_.depth) return DD_ERROR_NOT_YET_AVAILABLE;
    if (images_.size() >= kMaxAcquiredImages) return DD_ERROR_RESOURCE_EXHAUSTED;
    const std::uintptr_t handle = NextHandle();
    // The map key is the handle to release; the inner one names the same image to the AImage
    // calls. Copying the shared pointer keeps the samples alive.
    images_[handle] = {NextHandle(), frame_.depth};
    image = handle;
    return DD_SUCCESS;
}

std::uintptr_t NativeFrameStore::NdkImage(std::uintptr_t image) const {
    std::lock_guard lock(mutex_);
    auto it = images_.find(image);
    return it == images_.end() ? 0 : it->second.ndk;
}

void NativeFrameStore::Release(std::uintptr_t image) {
    std::lock_guard lock(mutex_);
    // Erasing an unknown or already released handle does nothing.
    images_.erase(image);
}

// The result points into images_, so it may be used only while the lock is held. The scan is
// short, as kMaxAcquiredImages bounds the map.
const NativeFrameStore::Image* NativeFrameStore::FindByNdk(std::uintptr_t ndk) const {
    if (!ndk) return nullptr;
    for (const auto& [handle, image] : images_)
        if (image.ndk == ndk) return &image;
    return nullptr;
}

std::int32_t NativeFrameStore::Width(std::uintptr_t ndkImage, std::int32_t& out) const {
    std::lock_guard lock(mutex_);
    const Image* image = FindByNdk(ndkImage);
    if (!image) return AMEDIA_ERROR_INVALID_OBJECT;
    out = image->depth->width;
    return AMEDIA_OK;
}

std::int32_t NativeFrameStore::Height(std::uintptr_t ndkImage, std::int32_t& out) const {
    std::lock_guard lock(mutex_);
    const Image* image = FindByNdk(ndkImage);
    if (!image) return AMEDIA_ERROR_INVALID_OBJECT;
    out = image->depth->height;
    return AMEDIA_OK;
}

std::int32_t NativeFrameStore::PlaneData(std::uintptr_t ndkImage, std::int32_t plane,
                                         std::uint8_t*& data, std::int32_t& length) const {
    std::lock_guard lock(mutex_);
    const Image* image = FindByNdk(ndkImage);
    if (!image) return AMEDIA_ERROR_INVALID_OBJECT;
    if (plane != 0) return AMEDIA_ERROR_INVALID_PARAMETER;
    // The media NDK hands out non-const plane pointers; the image's owner never writes them.
    data = reinterpret_cast<std::uint8_t*>(const_cast<std::uint16_t*>(image->depth->samples.data()));
    // In bytes. The data pointer stays usable after the lock is dropped for as long as the image
    // is held.
    length = static_cast<std::int32_t>(image->depth->samples.size() * sizeof(std::uint16_t));
    return AMEDIA_OK;
}

}  // namespace Platform::DaDorira
