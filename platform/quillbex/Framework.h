#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "platform/quillbex/SimFrame.h"
#include "platform/quillbex/SimStream.h"

namespace Platform::Quillbex {

// Every object the stand-in handed out, by handle: sessions, open streams and held frames.
// Handles are numbers the stand-in chose, never addresses, so a wrong or stale handle is found
// missing and refused (FrameworkError) instead of being followed. Thread-safe; no lock is held
// while a stream's thread or callback runs.
class Framework {
public:
    static Framework& Instance();

    std::uintptr_t InitCore();
    void ExitCore(std::uintptr_t core);
    std::uintptr_t OpenStream(std::uintptr_t core, std::string_view streamKey);
    void CloseStream(std::uintptr_t core, std::uintptr_t stream);

    std::shared_ptr<SimStream> Stream(std::uintptr_t stream) const;
    // The index-th open stream with the key, in opening order; 0 when there is none.
    std::uintptr_t FindStream(std::string_view streamKey, std::uint32_t index) const;
    // Every open stream (manual mode): the frames due by the host's clock (see
    // SimStream::PumpUntil). Returns the frames announced in all.
    std::uint64_t AdvanceClock(std::uint64_t scenarioNs);

    // Takes a frame from the stream and holds it until released.
    std::uintptr_t TakeFrame(std::uintptr_t stream, std::int32_t timeoutMsec);
    void ReleaseFrame(std::uintptr_t stream, std::uintptr_t frame, bool used);
    std::shared_ptr<const SimFrame> HeldFrame(std::uintptr_t frame) const;

    static std::uintptr_t ChannelHandle(std::uintptr_t frame, std::uint32_t index);
    // The held frame and channel index behind a channel handle.
    std::pair<std::shared_ptr<const SimFrame>, std::uint32_t> Channel(std::uintptr_t channel) const;

    // Ends every stream's thread (at process exit).
    void ShutdownAll();

private:
    Framework() = default;
    std::uintptr_t NewHandle();

    mutable std::mutex mutex_;
    std::atomic<std::uintptr_t> nextHandle_{0x10000};
    std::map<std::uintptr_t, std::set<std::uintptr_t>> cores_;
    std::map<std::uintptr_t, std::shared_ptr<SimStream>> streams_;
    std::map<std::uintptr_t, std::shared_ptr<SimFrame>> heldFrames_;
};

}  // namespace Platform::Quillbex
