#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/sdkfacade/ColorFrameTypes.h"
#include "engine/core/Published.h"

namespace KvApp::SDK {

// The one conversion thread of a colour component. The main thread hands it camera frames
// (Submit keeps only the newest); the thread sleeps on a condition variable until a frame is
// waiting or it is told to stop, converts the frame and publishes the picture whole into the
// owner's slot. It never converts a frame twice and never polls.
//
// Single use: Start once; after Stop, or after a conversion failed (logged "catch :" and the
// message on the console, which ends the thread), the owner makes a new worker. The
// destructor stops and joins. Submit, Start and Stop from one owner thread; the published
// slot is read from any thread.
class ColorFrameWorker {
public:
    using Convert = std::function<std::shared_ptr<ColorPicture>(YuvCameraFrame&)>;

    struct Config {
        Convert convert;
        // Written through DebugFileLogger at level None when the thread starts and ends; empty:
        // nothing.
        std::string startLog;
        std::string endLog;
    };

    ColorFrameWorker(Config config, Engine::Published<const ColorPicture>& out);
    ~ColorFrameWorker();
    ColorFrameWorker(const ColorFrameWorker&) = delete;
    ColorFrameWorker& operator=(const ColorFrameWorker&) = delete;

    // Starts the thread unless it was started before.
    void Start();
    bool Started() const { return thread_.joinable(); }
    // The thread ended (stopped or failed); a new worker is needed.
    bool Ended() const;
    // Replaces the waiting frame (an unconverted older one is dropped) and wakes the thread,
    // which then owns the frame.
    void Submit(std::shared_ptr<YuvCameraFrame> frame);
    // Tells the thread to stop without waiting: a conversion under way finishes (its picture is
    // published), no further one starts.
    void RequestStop();
    // RequestStop, then waits for the thread to end.
    void Stop();

    // What the thread has done, for tests: conversions finished, and times it woke up.
    std::uint64_t Conversions() const;
    std::uint64_t Wakeups() const;
    // Waits until `count` conversions finished or the thread ended; true when they did.
    bool WaitConversions(std::uint64_t count) const;

private:
    void Run();

    Config config_;
    Engine::Published<const ColorPicture>& out_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable converted_;
    std::shared_ptr<YuvCameraFrame> pending_;
    bool stopRequested_ = false;
    bool ended_ = false;
    std::uint64_t conversions_ = 0;
    std::uint64_t wakeups_ = 0;
    std::thread thread_;
};

}  // namespace KvApp::SDK
