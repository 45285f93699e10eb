#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::DaDorira {

// A DEPTH16 image: per pixel the distance in millimetres in the low 13 bits and a confidence
// in the top 3 (0: none, 1..7 rising), row after row.
struct Depth16Image {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint16_t> samples;
};

// What the stand-in's native entry points answer from: the live session, its current frame
// and the images acquired from it, each behind a handle. Handles are numbers from one counter
// that never repeats, so a handle of an object that is gone (or of another kind) is simply not
// found. The engine-side session publishes into it on the main thread; the native entry points
// may read from any thread. One store per process (this library is shared by the engine side
// and the entry-point libraries).
class NativeFrameStore {
public:
    static constexpr std::size_t kMaxAcquiredImages = 8;

    static NativeFrameStore& Instance();

    // --- Engine side -------------------------------------------------------------------------
    // A new live session (the previous one, if any, is closed first).
    std::uintptr_t OpenSession();
    // Withdraws the session with its frame; acquired images stay valid until released.
    void CloseSession();
    std::uintptr_t Session() const;
    // Makes a new frame current (the previous frame's handle goes stale); depth may be none.
    std::uintptr_t PublishFrame(std::int64_t timestampNs, std::shared_ptr<const Depth16Image> depth);
    // Images acquired and not released.
    std::size_t AcquiredImages() const;

    // --- Native side (DD_ / AMEDIA_ statuses) --------------------------------------------------
    std::int32_t CurrentFrame(std::uintptr_t& frame) const;
    std::int32_t Timestamp(std::uintptr_t session, std::uintptr_t frame, std::int64_t& out) const;
    std::int32_t AcquireDepthImage(std::uintptr_t session, std::uintptr_t frame, std::uintptr_t& image);
    std::uintptr_t NdkImage(std::uintptr_t image) const;
    void Release(std::uintptr_t image);
    std::int32_t Width(std::uintptr_t ndkImage, std::int32_t& out) const;
    std::int32_t Height(std::uintptr_t ndkImage, std::int32_t& out) const;
    std::int32_t PlaneData(std::uintptr_t ndkImage, std::int32_t plane, std::uint8_t*& data,
                           std::int32_t& length) const;

private:
    struct Frame {
        std::uintptr_t handle = 0;
        std::int64_t timestampNs = 0;
        std::shared_ptr<const Depth16Image> depth;
    };
    struct Image {
        std::uintptr_t ndk = 0;
        std::shared_ptr<const Depth16Image> depth;
    };

    std::uintptr_t NextHandle();
    const Image* FindByNdk(std::uintptr_t ndk) const;
    bool IsCurrent(std::uintptr_t session, std::uintptr_t frame) const;

    mutable std::mutex mutex_;
    std::uintptr_t counter_ = 0;
    std::uintptr_t session_ = 0;
    Frame frame_;
    std::map<std::uintptr_t, Image> images_;  // by image handle
};

}  // namespace Platform::DaDorira
