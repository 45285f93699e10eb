#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/quillbex/testing/StandIn.h"

namespace Vantrix::V0::Testing {

// Frames that arrive when they will, for the managers' race tests: a thread of its own keeps
// announcing frames on every open and started stream with one of the given keys, each frame
// delivered on its stream's framework thread, while the main thread starts, pauses, resumes,
// reconfigures and stops. A stream that is not open or not started refuses the announcement;
// the thread then lets the others run and tries again. Frame handlers report what arrived
// through Arrived (framework thread); the main thread waits with WaitForMore.
//
// Declare it after whatever its handlers touch, and close the streams (or destroy the
// managers) before it goes: it stops and joins its thread when destroyed.
class FreeFrames {
public:
    FreeFrames(Quillbex::Testing::StandIn& standIn, std::vector<std::string> keys)
        : keys_(std::move(keys)), counts_(keys_.size()), thread_([this, &standIn] {
              while (!done_.load()) {
                  bool any = false;
                  for (const auto& key : keys_) any |= standIn.Pump(key.c_str(), 1) == 0;
                  if (!any) std::this_thread::yield();
              }
          }) {}
    ~FreeFrames() {
        done_.store(true);
        thread_.join();
    }
    FreeFrames(const FreeFrames&) = delete;
    FreeFrames& operator=(const FreeFrames&) = delete;

    // Any thread: one more frame reached the manager of keys[which].
    void Arrived(std::size_t which) {
        std::lock_guard lock(mutex_);
        ++counts_[which];
        arrived_.notify_all();
    }
    // Main thread: waits until `more` frames of keys[which] arrived after this call began;
    // false after 20 s of real time without them.
    bool WaitForMore(std::size_t which, std::uint64_t more = 1) {
        std::unique_lock lock(mutex_);
        const std::uint64_t wanted = counts_[which] + more;
        return arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return counts_[which] >= wanted; });
    }
    std::uint64_t Count(std::size_t which) {
        std::lock_guard lock(mutex_);
        return counts_[which];
    }

private:
    const std::vector<std::string> keys_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::uint64_t> counts_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace Vantrix::V0::Testing
