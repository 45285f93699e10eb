#include "app/sdkfacade/ColorFrameWorker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/Console.h"

namespace KvApp::SDK {
namespace {

// A conversion the test controls: it records the width of every frame it converts, and, while
// the gate is closed, waits inside the conversion, so a test can hold the worker mid-pass.
class Conversions {
public:
    ColorFrameWorker::Convert Function() {
        return [this](YuvCameraFrame& frame) {
            std::unique_lock lock(mutex_);
            entered_.push_back(frame.width);
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            if (frame.width < 0) throw std::runtime_error("bad frame");
            auto picture = std::make_shared<ColorPicture>();
            picture->Tex_Width = frame.width;
            done_.push_back(frame.width);
            changed_.notify_all();
            return picture;
        };
    }
    void Gate(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    void WaitEntered(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_.size() >= count; });
    }
    void WaitDone(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.size() >= count; });
    }
    std::vector<int> Done() {
        std::lock_guard lock(mutex_);
        return done_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    std::vector<int> entered_, done_;
};

std::shared_ptr<YuvCameraFrame> Frame(int width) {
    auto frame = std::make_shared<YuvCameraFrame>();
    frame->width = width;
    return frame;
}

class ColorFrameWorkerTest : public ::testing::Test {
protected:
    std::unique_ptr<ColorFrameWorker> Make() {
        return std::make_unique<ColorFrameWorker>(
            ColorFrameWorker::Config{.convert = conversions.Function(), .startLog = "start", .endLog = "end"}, slot);
    }
    // A started worker held inside the conversion of frame 1.
    std::unique_ptr<ColorFrameWorker> HeldInFirstFrame() {
        auto worker = Make();
        worker->Start();
        conversions.Gate(false);
        worker->Submit(Frame(1));
        conversions.WaitEntered(1);
        return worker;
    }
    Engine::ConsoleCapture console;
    Conversions conversions;
    Engine::Published<const ColorPicture> slot;
};

TEST_F(ColorFrameWorkerTest, ConvertsEachFrameOnceAndSleepsBetweenFrames) {
    auto worker = Make();
    worker->Start();
    for (int i = 1; i <= 3; ++i) {
        worker->Submit(Frame(i * 10));
        conversions.WaitDone(i);
    }
    worker->Stop();
    EXPECT_EQ(slot.load()->Tex_Width, 30);
    EXPECT_EQ(slot.load()->sequence, 3u);
    // A worker that polled or converted the newest frame again would have woken or converted
    // more often than it was given frames.
    EXPECT_EQ(conversions.Done(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(worker->Conversions(), 3u);
    EXPECT_EQ(worker->Wakeups(), 4u) << "three frames and the stop";
    EXPECT_TRUE(worker->Ended());
    EXPECT_EQ(console.Count("end"), 1u);
}

TEST_F(ColorFrameWorkerTest, KeepsOnlyTheNewestWaitingFrame) {
    auto worker = HeldInFirstFrame();
    worker->Submit(Frame(2));
    worker->Submit(Frame(3));
    conversions.Gate(true);
    conversions.WaitDone(2);
    worker->Stop();
    EXPECT_EQ(conversions.Done(), (std::vector<int>{1, 3}));
}

TEST_F(ColorFrameWorkerTest, StopLetsTheConversionUnderWayFinishAndStartsNoOther) {
    auto worker = HeldInFirstFrame();
    worker->Submit(Frame(2));
    worker->RequestStop();
    conversions.Gate(true);
    worker->Stop();
    EXPECT_EQ(conversions.Done(), (std::vector<int>{1})) << "the waiting frame is not converted after the stop";
    EXPECT_EQ(slot.load()->Tex_Width, 1) << "the finished pass is published";
}

TEST_F(ColorFrameWorkerTest, StopsAnIdleOrUnstartedWorker) {
    auto idle = Make();
    idle->Start();
    idle->Stop();  // returns at once: the thread waits on the condition, not on a timer
    EXPECT_TRUE(idle->Ended());
    EXPECT_EQ(idle->Wakeups(), 1u);
    auto never = Make();
    never->Stop();
    EXPECT_FALSE(never->Started());
}

TEST_F(ColorFrameWorkerTest, AFailedConversionEndsTheWorker) {
    auto worker = Make();
    worker->Start();
    worker->Submit(Frame(-1));
    conversions.WaitEntered(1);
    worker->Stop();
    EXPECT_TRUE(console.Contains("catch :bad frame"));
    EXPECT_EQ(worker->Conversions(), 0u);
    EXPECT_EQ(slot.load(), nullptr);
    worker->Submit(Frame(5));  // nothing runs it any more; harmless
    EXPECT_EQ(console.Count("end"), 1u);
}

}  // namespace
}  // namespace KvApp::SDK
