/*
 * Collects callables from any thread and runs them in batches, with one mutex guarding both the
 * queue and the closed flag. The main context sits in a single process-wide slot that SetMain
 * fills. Current reads the same slot as Main, but only for callers that MainThread accepts.
 */
#include "engine/runtime/SynchronizationContext.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/core/Published.h"

namespace Engine {
namespace {

Published<SynchronizationContext>& mainContext() {
    static Published<SynchronizationContext> context;
    return context;
}

}  // namespace

std::shared_ptr<SynchronizationContext> SynchronizationContext::Current() {
    if (!MainThread::IsCurrent()) return nullptr;
    return Main();
}

std::shared_ptr<SynchronizationContext> SynchronizationContext::Main() {
    return mainContext().load();
}

void SynchronizationContext::SetMain(std::shared_ptr<SynchronizationContext> context) {
    mainContext().store(std::move(context));
}

void SynchronizationContext::Post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (closed_) return;
    queue_.push_back(std::move(work));
}

std::size_t SynchronizationContext::RunPending() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets the work run without the lock. Work that posts again
        // can therefore lock the mutex, and its post lands in the emptied queue for the next call.
        batch.swap(queue_);
    }
    for (Work& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Console::LogError(std::string("Exception in a main-thread post: ") + e.what());
        } catch (...) {
            Console::LogError("Exception in a main-thread post: unknown exception");
        }
    }
    // Posts that threw are counted too, as the batch keeps its entries.
    return batch.size();
}

void SynchronizationContext::Close() {
    std::vector<Work> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
    // `dropped` goes here, outside the lock: a captured object's destructor may post.
}

std::size_t SynchronizationContext::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace Engine
