#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace TfLiteHost {

// A fixed set of worker threads for splitting one kernel's work. Owned by one interpreter and
// driven by the thread that invokes it; ParallelFor returns only when every part has run.
class ThreadPool {
public:
    // `threads` counts the calling thread: 1 (or less) starts no worker.
    explicit ThreadPool(int32_t threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int32_t Threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

    // Calls fn(begin, end) over consecutive parts of [0, count), one part per thread, the
    // calling thread taking the first. fn must not throw.
    void ParallelFor(int64_t count, const std::function<void(int64_t, int64_t)>& fn);

private:
    void WorkerLoop(int32_t index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    const std::function<void(int64_t, int64_t)>* job_ = nullptr;
    int64_t count_ = 0;
    int32_t parts_ = 0;
    uint64_t generation_ = 0;
    int32_t pending_ = 0;
    bool stopping_ = false;
};

}  // namespace TfLiteHost
