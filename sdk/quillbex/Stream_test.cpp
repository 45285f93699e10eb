#include "sdk/quillbex/Stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/CallbackSlots.h"
#include "sdk/quillbex/Core.h"
#include "sdk/quillbex/Frame.h"
#include "sdk/quillbex/testing/StandIn.h"

namespace Quillbex {
namespace {

using ::testing::ElementsAre;
using Testing::StandIn;

class StreamTest : public ::testing::Test {
protected:
    std::int32_t Pump(std::uint32_t count) { return standIn_.Pump("test_stream", count); }

    StandIn& standIn_ = StandIn::Reset();
    Core core_;
    std::shared_ptr<Stream> stream_ = core_.OpenStream("test_stream");
};

TEST_F(StreamTest, StartCallsTheFrameworkEachTimeStopOnlyWhenStarted) {
    stream_->Stop();
    EXPECT_EQ(standIn_.Calls("quillbex_stream_stop"), 0u);
    stream_->Start();
    stream_->Start();
    EXPECT_EQ(standIn_.Calls("quillbex_stream_start"), 2u);
    EXPECT_TRUE(stream_->IsStarted());
    stream_->Stop();
    stream_->Stop();
    EXPECT_EQ(standIn_.Calls("quillbex_stream_stop"), 1u);
    EXPECT_FALSE(stream_->IsStarted());
}

TEST_F(StreamTest, LaterReceiversOnlyAppendAndAllRunInOrder) {
    std::vector<int> order;
    stream_->RegisterFrameCallback([&](Stream& s) {
        order.push_back(1);
        s.GetFrame(-1)->Dispose();
    });
    stream_->RegisterFrameCallback([&](Stream&) { order.push_back(2); });
    EXPECT_EQ(standIn_.Calls("quillbex_stream_register_frame_callback"), 1u);
    stream_->Start();
    ASSERT_EQ(Pump(2), 0);
    EXPECT_THAT(order, ElementsAre(1, 2, 1, 2));
}

TEST_F(StreamTest, AFailedFirstRegistrationAddsNoReceiverAndIsTriedAgain) {
    int runs = 0;
    const StandIn::Fault fault;
    standIn_.FailEntry("quillbex_stream_register_frame_callback", 1, &fault);
    EXPECT_THROW(stream_->RegisterFrameCallback([&](Stream&) { ++runs; }), ApiException);
    EXPECT_THROW(stream_->RegisterFrameCallback(nullptr), std::invalid_argument);
    stream_->RegisterFrameCallback([&](Stream&) { ++runs; });
    EXPECT_EQ(standIn_.Calls("quillbex_stream_register_frame_callback"), 2u);
    stream_->Start();
    ASSERT_EQ(Pump(1), 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(StreamTest, AReceiverReadsTheFrameAndItsChannels) {
    std::uint64_t sequence = 0;
    std::vector<std::uint32_t> ids;
    std::vector<std::optional<std::string>> types;
    std::vector<std::uint8_t> depth;
    std::vector<std::uint8_t> meta = {1};
    std::uint64_t timestamp = 0;
    stream_->RegisterFrameCallback([&](Stream& s) {
        const auto frame = s.GetFrame(-1);
        sequence = frame->SequenceNumber();
        for (const auto& channel : frame->Channels()) {
            ids.push_back(channel->ChannelId());
            const RawData data = channel->GetRawData();
            types.push_back(data.Type());
            if (channel->ChannelId() == 0) {
                depth = data.ToArray();
                timestamp = data.Timestamp();
            }
            if (channel->ChannelId() == 7) meta = data.ToArray();
        }
        EXPECT_EQ(&frame->Channels(), &frame->Channels()) << "fetched once and kept";
        frame->Dispose();
    });
    stream_->Start();
    ASSERT_EQ(Pump(2), 0);
    EXPECT_EQ(sequence, 2u);
    EXPECT_THAT(ids, ElementsAre(0, 1, 7, 0, 1, 7));
    EXPECT_EQ(types[0], "depth_data");
    EXPECT_EQ(types[1], "confidence_data");
    EXPECT_EQ(types[2], "meta_data");
    ASSERT_EQ(depth.size(), 16u);
    EXPECT_EQ(depth[0] | (depth[1] << 8), 200) << "sample 0 of frame 2";
    EXPECT_EQ(depth[2] | (depth[3] << 8), 201);
    EXPECT_EQ(timestamp, 2u * 33'333'333u) << "manual frames are time-stamped by their number";
    EXPECT_TRUE(meta.empty()) << "a channel without bytes gives an empty array";
    EXPECT_EQ(standIn_.Counters().frames_released_used, 2u);
}

TEST_F(StreamTest, AFrameIsReleasedAsUsedOnlyWhenChannelDataWasRead) {
    struct Case {
        const char* name;
        bool fetchChannels;
        bool readData;
        bool used;
    } cases[] = {
        {"channels never fetched", false, false, false},
        {"channels fetched, no data read", true, false, false},
        {"one channel's data read", true, true, true},
    };
    const Case* current = nullptr;
    stream_->RegisterFrameCallback([&](Stream& s) {
        const auto frame = s.GetFrame(-1);
        if (current->fetchChannels) {
            const auto& channels = frame->Channels();
            if (current->readData) channels[1]->GetRawData();
        }
        frame->Dispose();
    });
    stream_->Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        const auto before = standIn_.Counters();
        ASSERT_EQ(Pump(1), 0);
        const auto after = standIn_.Counters();
        EXPECT_EQ(after.frames_released_used - before.frames_released_used, c.used ? 1u : 0u);
        EXPECT_EQ(after.frames_released_unused - before.frames_released_unused, c.used ? 0u : 1u);
    }
}

TEST_F(StreamTest, DisposeReleasesHeldFramesBeforeTheCloseAndLaterFrameDisposeDoesNothing) {
    std::vector<std::shared_ptr<Frame>> kept;
    stream_->RegisterFrameCallback([&](Stream& s) {
        kept.push_back(s.GetFrame(-1));
        kept.back()->Channels()[0]->GetRawData();
    });
    stream_->Start();
    ASSERT_EQ(Pump(2), 0);
    stream_->Dispose();
    auto counters = standIn_.Counters();
    EXPECT_EQ(counters.frames_released_used, 2u);
    EXPECT_EQ(counters.frames_released_at_close, 0u);
    EXPECT_EQ(counters.streams_open, 0u);
    for (const auto& frame : kept) frame->Dispose();
    EXPECT_EQ(standIn_.Calls("quillbex_stream_release_frame"), 2u);
    EXPECT_TRUE(stream_->IsStarted()) << "closing does not stop";
}

TEST_F(StreamTest, AFrameWhoseSequenceNumberCannotBeReadIsStillGivenBack) {
    const StandIn::Fault fault{-1, ErrorLevel::Fail, ErrorCause::DataLoss, "lost"};
    standIn_.FailEntry("quillbex_frame_get_sequence_number", 1, &fault);
    std::optional<ErrorCause> failure;
    stream_->RegisterFrameCallback([&](Stream& s) {
        try {
            s.GetFrame(-1);
        } catch (const ApiException& error) {
            failure = error.Cause();
        }
    });
    stream_->Start();
    ASSERT_EQ(Pump(1), 0);
    EXPECT_EQ(failure, ErrorCause::DataLoss) << "the sequence number's error, not the release's";
    EXPECT_EQ(standIn_.Counters().frames_held, 0u);
    EXPECT_EQ(standIn_.Counters().frames_released_unused, 1u);
}

TEST_F(StreamTest, AnnouncementsThroughAFreedSlotRunNothing) {
    int runs = 0;
    stream_->RegisterFrameCallback([&](Stream&) { ++runs; });
    const int slot = stream_->CallbackIndex();
    stream_->Dispose();
    CallbackSlots::Function(slot)(nullptr, nullptr);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(stream_->CallbackIndex(), slot) << "the stream keeps its slot number";
}

TEST_F(StreamTest, AnErrorOfAReceiverIsLoggedAndStaysOnTheFrameworkThread) {
    Engine::ConsoleCapture console;
    int runs = 0;
    stream_->RegisterFrameCallback([&](Stream& s) {
        s.GetFrame(-1)->Dispose();
        if (++runs == 1) throw std::runtime_error("parse failed");
    });
    stream_->Start();
    ASSERT_EQ(Pump(2), 0);
    EXPECT_EQ(runs, 2) << "the framework's thread goes on";
    EXPECT_TRUE(console.ContainsError("parse failed")) << console.Text();
    EXPECT_TRUE(console.ContainsError("\"test_stream\"")) << console.Text();
    EXPECT_TRUE(console.ContainsError("std::runtime_error")) << console.Text();
}

TEST_F(StreamTest, AReceiverMayDisposeItsOwnStream) {
    std::shared_ptr<Frame> held;
    stream_->RegisterFrameCallback([&](Stream& s) {
        held = s.GetFrame(-1);
        s.Dispose();
    });
    stream_->Start();
    ASSERT_EQ(Pump(1), 0);
    EXPECT_TRUE(held->IsReleased());
    EXPECT_EQ(standIn_.Counters().streams_open, 0u);
    EXPECT_FALSE(standIn_.IsOpen("test_stream"));
}

TEST_F(StreamTest, DisposeHeldEmptiesTheHolderAndClosesItsStream) {
    std::shared_ptr<Stream> held = stream_;
    stream_.reset();
    Stream::DisposeHeld(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_FALSE(standIn_.IsOpen("test_stream"));
    Stream::DisposeHeld(held);  // an empty holder: nothing to do
    EXPECT_EQ(standIn_.Counters().streams_open, 0u);
}

TEST_F(StreamTest, DisposeWaitsForARunningReceiverBeforeReleasingItsFrame) {
    std::mutex mutex;
    std::condition_variable changed;
    bool inReceiver = false;
    bool proceed = false;
    std::optional<std::size_t> bytesRead;
    stream_->RegisterFrameCallback([&](Stream& s) {
        const auto frame = s.GetFrame(-1);
        std::unique_lock lock(mutex);
        inReceiver = true;
        changed.notify_all();
        changed.wait(lock, [&] { return proceed; });
        lock.unlock();
        // Still held: Dispose on the main thread must wait for this receiver.
        try {
            bytesRead = frame->Channels()[0]->GetRawData().ToArray().size();
        } catch (const ApiException&) {
        }
        frame->Dispose();
    });
    stream_->Start();
    std::thread pump([&] { Pump(1); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inReceiver; });
    }
    std::atomic<bool> disposeStarted = false;
    std::thread disposer([&] {
        disposeStarted = true;
        stream_->Dispose();
    });
    while (!disposeStarted) std::this_thread::yield();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    {
        std::lock_guard lock(mutex);
        proceed = true;
    }
    changed.notify_all();
    disposer.join();
    pump.join();
    EXPECT_EQ(bytesRead, 16u);
    EXPECT_EQ(standIn_.Counters().frames_released_used, 1u);
    EXPECT_EQ(standIn_.Counters().callbacks_in_flight, 0u);
}

TEST_F(StreamTest, FreeRunningFramesArriveOnTheFrameworksThread) {
    standIn_.SetManualFrames(false);
    std::mutex mutex;
    std::condition_variable arrived;
    int frames = 0;
    std::thread::id receiverThread;
    stream_->RegisterFrameCallback([&](Stream& s) {
        s.GetFrame(-1)->Dispose();
        std::lock_guard lock(mutex);
        receiverThread = std::this_thread::get_id();
        ++frames;
        arrived.notify_all();
    });
    stream_->Start();
    {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return frames >= 3; });
        EXPECT_NE(receiverThread, std::this_thread::get_id());
    }
    stream_->Dispose();
    EXPECT_EQ(standIn_.Counters().callbacks_in_flight, 0u);
    EXPECT_EQ(standIn_.Counters().frames_held, 0u);
}

TEST_F(StreamTest, PropertyListComesInTheFrameworksOrder) {
    EXPECT_THAT(stream_->GetPropertyList(),
                ElementsAre("image_property", "frame_rate_property", "channel_mask_property",
                            "test_echo_property", "stream_key_property", "stream_state_property"));
}

}  // namespace
}  // namespace Quillbex
