#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/quillbex/SimFrame.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/quillbex.h"

namespace Platform::Quillbex {

// An open stream of the stand-in: its kind, its framework thread and the frames produced for
// it and not yet taken. Frames are announced on the stream's own thread, one at a time,
// between Start and Stop: at the kind's rate, or only when pumped in manual mode. Failures
// throw FrameworkError.
class SimStream : public std::enable_shared_from_this<SimStream> {
public:
    using NewHandle = std::function<std::uintptr_t()>;

    SimStream(std::uintptr_t handle, std::uintptr_t core, std::string key,
              std::unique_ptr<StreamKind> kind, NewHandle newHandle);
    ~SimStream();

    std::uintptr_t Handle() const { return handle_; }
    std::uintptr_t Core() const { return core_; }
    const std::string& Key() const { return key_; }

    void Start();
    void Stop();
    void SetCallback(quillbex_frame_callback callback, void* reserved);
    // The newest frame not yet taken (older ones are dropped), waiting up to timeoutMsec for
    // one (-1: no limit) while the stream runs.
    std::shared_ptr<SimFrame> TakeFrame(std::int32_t timeoutMsec);
    // Announces count frames and waits until their callbacks have returned.
    void Pump(std::uint32_t count);
    // Manual mode, lock-step with a host clock: announces the frames whose time (sequence
    // number times the kind's period) is at most scenarioNs and were not announced yet, and
    // waits for them. A stopped stream announces nothing. Returns how many were announced.
    std::uint64_t PumpUntil(std::uint64_t scenarioNs);
    // Ends the stream: no announcement starts afterwards, and when this returns none is
    // running (unless called from the stream's own callback, which is then the last one).
    void Shutdown();

    // Property access, serialised with everything else that runs in the kind.
    std::uint32_t PropertyCount() const;
    const char* PropertyKeyAt(std::uint32_t index) const;
    // The answer to a read, or throws FrameworkError.
    std::vector<std::uint8_t> GetProperty(std::string_view key, const msgpack::object& request);
    void SetProperty(std::string_view key, const msgpack::object& value);

private:
    void Run();
    void EnsureThread();
    void Announce();

    const std::uintptr_t handle_;
    const std::uintptr_t core_;
    const std::string key_;
    NewHandle newHandle_;

    mutable std::mutex kindMutex_;
    std::unique_ptr<StreamKind> kind_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable frameArrived_;
    std::condition_variable pumped_;
    std::thread thread_;
    bool started_ = false;
    bool closing_ = false;
    quillbex_frame_callback callback_ = nullptr;
    void* reserved_ = nullptr;
    std::uint64_t sequence_ = 0;
    std::uint64_t pumpRequested_ = 0;
    std::uint64_t pumpDone_ = 0;
    bool announcing_ = false;
    std::chrono::steady_clock::time_point nextTick_;
    std::deque<std::shared_ptr<SimFrame>> available_;
};

}  // namespace Platform::Quillbex
