#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// The engine's audio thread: runs one piece of work at a time, handed over by Run, which
// returns when the work is done. Started on first use, joined when the process ends.
class AudioThread {
public:
    static AudioThread& Instance();
    // Runs `work` on the audio thread and waits for it. Any thread but the audio thread.
    void Run(const std::function<void()>& work);
    ~AudioThread();

private:
    AudioThread() = default;
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* work_ = nullptr;
    bool finished_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace Engine
