/*
 * Passes frames through a single slot from the owner's thread to the conversion thread. One mutex
 * guards the slot, the flags and the counters; wake_ signals the thread, converted_ signals those
 * waiting on it. Converting and publishing happen outside the lock, so a slow conversion does not
 * hold up Submit.
 */
#include "app/sdkfacade/ColorFrameWorker.h"

#include <exception>

#include "app/shell/DebugFileLogger.h"
#include "engine/core/Console.h"

namespace KvApp::SDK {

ColorFrameWorker::ColorFrameWorker(Config config, Engine::Published<const ColorPicture>& out)
    : config_(std::move(config)), out_(out) {}

// Joins before the members go; the thread also writes to out_, so that slot must outlive the
// worker.
ColorFrameWorker::~ColorFrameWorker() { Stop(); }

void ColorFrameWorker::Start() {
    if (thread_.joinable()) return;
    if (!config_.startLog.empty()) Common::DebugFileLogger::Log(config_.startLog, Common::LogMode::None);
    thread_ = std::thread([this] { Run(); });
}

bool ColorFrameWorker::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

void ColorFrameWorker::Submit(std::shared_ptr<YuvCameraFrame> frame) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(frame);
    }
    wake_.notify_one();
}

void ColorFrameWorker::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_one();
}

void ColorFrameWorker::Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t ColorFrameWorker::Conversions() const {
    std::lock_guard lock(mutex_);
    return conversions_;
}

std::uint64_t ColorFrameWorker::Wakeups() const {
    std::lock_guard lock(mutex_);
    return wakeups_;
}

bool ColorFrameWorker::WaitConversions(std::uint64_t count) const {
    std::unique_lock lock(mutex_);
    // Without ended_, a failed conversion would leave the caller waiting forever.
    converted_.wait(lock, [&] { return conversions_ >= count || ended_; });
    return conversions_ >= count;
}

void ColorFrameWorker::Run() {
    std::uint64_t sequence = 0;
    for (;;) {
        std::shared_ptr<YuvCameraFrame> frame;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopRequested_ || pending_; });
            ++wakeups_;
            // Checked before the frame is taken, so a stop drops a waiting frame.
            if (stopRequested_) break;
            // Swapping with the empty local clears the slot, which keeps a frame from being
            // converted twice.
            frame.swap(pending_);
        }
        try {
            std::shared_ptr<ColorPicture> picture = config_.convert(*frame);
            // A null picture publishes nothing and uses no sequence number, yet counts as a
            // conversion.
            if (picture) {
                picture->sequence = ++sequence;
                out_.store(std::move(picture));
            }
        } catch (const std::exception& e) {
            Engine::Console::Log(std::string("catch :") + e.what());
            break;
        }
        {
            std::lock_guard lock(mutex_);
            // Counted after the store, so whoever sees the new count can already load that
            // picture.
            ++conversions_;
        }
        converted_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    converted_.notify_all();
    if (!config_.endLog.empty()) Common::DebugFileLogger::Log(config_.endLog, Common::LogMode::None);
}

}  // namespace KvApp::SDK
