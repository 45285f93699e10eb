#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

// The main thread's work queue. Any thread may Post; the player runs the posts in the order
// they were made at the start of the next frame (before any component update). Work posted
// while the queue runs waits for the following frame. Holders keep the context alive through
// the shared pointer; once the player closes it at quit, posts are dropped silently.
class SynchronizationContext {
public:
    using Work = std::function<void()>;

    // The main thread's context when called on the main thread while a player runs, else
    // nullptr (the context is per thread, as on the platform).
    static std::shared_ptr<SynchronizationContext> Current();
    // The main thread's context from any thread; nullptr when no player runs.
    static std::shared_ptr<SynchronizationContext> Main();
    // Installs the main thread's context (the player does this at boot and clears it at quit).
    static void SetMain(std::shared_ptr<SynchronizationContext> context);

    // Any thread. Queues `work` for the main thread; dropped after Close.
    void Post(Work work);

    // Main thread (the player). Runs, in order, what was posted before the call. An exception
    // of one post is logged ("Exception in a main-thread post: ...") and the rest still run.
    // Returns how many ran.
    std::size_t RunPending();

    // Drops what is queued; later posts are dropped too.
    void Close();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
    bool closed_ = false;
};

}  // namespace Engine
