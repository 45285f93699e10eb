/*
 * Hands one caller's work to a lazily started worker thread: Run publishes a pointer and blocks on
 * done_, while Loop waits on wake_, runs the work and signals back. The pointer and both flags are
 * guarded by mutex_.
 */
#include "engine/audio/AudioThread.h"

namespace Engine {

AudioThread& AudioThread::Instance() {
    static AudioThread instance;
    return instance;
}

AudioThread::~AudioThread() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AudioThread::Run(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    work_ = &work;
    finished_ = false;
    wake_.notify_one();
    done_.wait(lock, [this] { return finished_; });
}

void AudioThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || work_ != nullptr; });
        if (quit_) return;
        const std::function<void()>* work = work_;
        // Unlocked while the work runs; the pointer stays valid because Run's caller is still
        // blocked.
        lock.unlock();
        (*work)();
        lock.lock();
        work_ = nullptr;
        finished_ = true;
        done_.notify_all();
    }
}

}  // namespace Engine
