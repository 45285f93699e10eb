/*
 * Splits one job's bands between the calling thread and a fixed set of workers. Run publishes the
 * job under the mutex and wakes the workers; caller and workers then claim bands from one atomic
 * ticket, and the caller sleeps until the count of unfinished bands reaches zero.
 */
#include "engine/render/RasterThreadPool.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

RasterThreadPool::RasterThreadPool(int threads) {
    // Counts from 1 because the caller is a thread too: 8 threads mean 7 workers, and 1 or less
    // means none.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

RasterThreadPool::~RasterThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

RasterThreadPool& RasterThreadPool::Shared() {
    static RasterThreadPool pool([] {
        if (const char* env = std::getenv("KVAR_RENDER_THREADS")) {
            int n = std::atoi(env);
            if (n >= 1) return std::min(n, 64);
        }
        int hw = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(hw, 1, 8);
    }());
    return pool;
}

void RasterThreadPool::RunBands(const Job& job) {
    for (;;) {
        std::uint64_t t = ticket_.load();
        for (;;) {
            // The bound is tested before each claim, so the band half never carries into the
            // generation half.
            if ((t >> 32) != job.generation || (t & 0xFFFFFFFFu) >= static_cast<std::uint64_t>(job.bands))
                return;
            if (ticket_.compare_exchange_weak(t, t + 1)) break;
        }
        job.task(job.context, static_cast<int>(t & 0xFFFFFFFFu));
        if (remaining_.fetch_sub(1) == 1) {
            // Taking the mutex keeps this notice from falling between Run's check of the count and
            // its going to sleep, which would leave it waiting for good.
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void RasterThreadPool::Run(int bands, Task task, void* context) {
    if (bands <= 0) return;
    if (workers_.empty() || bands == 1) {
        for (int b = 0; b < bands; ++b) task(context, b);
        return;
    }
    Job job;
    {
        std::lock_guard lock(mutex_);
        job_ = {task, context, bands, job_.generation + 1};
        job = job_;
        remaining_.store(bands);
        ticket_.store(static_cast<std::uint64_t>(job.generation) << 32);
    }
    wake_.notify_all();
    RunBands(job);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return remaining_.load() == 0; });
}

void RasterThreadPool::Work() {
    std::uint32_t seen = 0;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || job_.generation != seen; });
            if (stop_) return;
            job = job_;
            seen = job.generation;
        }
        RunBands(job);
    }
}

}  // namespace Engine
