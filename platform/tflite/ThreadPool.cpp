/*
 * Splits a range of work between the calling thread and a fixed set of waiting workers.
 * ParallelFor publishes the job under the mutex, raises the generation so workers can tell a new
 * job from a spurious wake-up, runs the first part itself and waits for `pending_` to reach zero.
 * That wait keeps the caller's function alive while workers use it.
 */
#include "platform/tflite/ThreadPool.h"

#include <algorithm>

namespace TfLiteHost {
namespace {

// Neighbouring parts share a bound, so nothing is skipped or repeated: 10 over 4 parts gives 0-2,
// 2-5, 5-7, 7-10.
std::pair<int64_t, int64_t> Part(int64_t count, int32_t parts, int32_t index) {
    int64_t begin = count * index / parts;
    int64_t end = count * (index + 1) / parts;
    return {begin, end};
}

}  // namespace

ThreadPool::ThreadPool(int32_t threads) {
    for (int32_t i = 1; i < threads; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ThreadPool::ParallelFor(int64_t count, const std::function<void(int64_t, int64_t)>& fn) {
    int32_t parts = static_cast<int32_t>(std::min<int64_t>(Threads(), count));
    if (parts <= 1) {
        if (count > 0) fn(0, count);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &fn;
        count_ = count;
        parts_ = parts;
        pending_ = parts - 1;
        ++generation_;
    }
    start_.notify_all();
    auto [begin, end] = Part(count, parts, 0);
    fn(begin, end);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void ThreadPool::WorkerLoop(int32_t index) {
    uint64_t seen = 0;
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A worker without a part was not counted in `pending_`, so it must not decrement it.
        if (index >= parts_) continue;
        const auto* job = job_;
        auto [begin, end] = Part(count_, parts_, index);
        lock.unlock();
        (*job)(begin, end);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace TfLiteHost
