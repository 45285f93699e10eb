#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// The worker threads that share the pixel work of large triangles: the rows of one triangle
// are cut into bands, and the bands run on the workers and the calling thread at once. Each
// band writes its own rows, so the picture is the same whatever the number of threads.
// Fragment stages must therefore only read their inputs (uniforms, textures).
//
// The shared pool has min(hardware threads, 8) threads in all, or $KVAR_RENDER_THREADS
// (1 = everything on the calling thread); its workers start on first use.
class RasterThreadPool {
public:
    using Task = void (*)(void* context, int band);

    explicit RasterThreadPool(int threads);
    ~RasterThreadPool();
    RasterThreadPool(const RasterThreadPool&) = delete;
    RasterThreadPool& operator=(const RasterThreadPool&) = delete;

    static RasterThreadPool& Shared();

    // Threads that run bands, the caller's included.
    int threadCount() const { return static_cast<int>(workers_.size()) + 1; }
    // Runs task(context, b) for every band b in [0, bands) and returns when all have ended.
    // One Run at a time (the renderer's thread).
    void Run(int bands, Task task, void* context);

private:
    struct Job {
        Task task = nullptr;
        void* context = nullptr;
        int bands = 0;
        std::uint32_t generation = 0;
    };

    void Work();
    // Claims and runs bands of `job` until none is left; a thread still holding an older job
    // claims nothing, because a ticket carries its job's generation.
    void RunBands(const Job& job);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stop_ = false;
    Job job_;                                 // under mutex_
    std::atomic<std::uint64_t> ticket_{0};    // generation << 32 | next band
    std::atomic<int> remaining_{0};
};

}  // namespace Engine
