// The stand-in's entry points called directly, for what the binding never does to them.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/quillbex/quillbex.h"
#include "platform/quillbex/quillbex_test.h"

namespace {

// Gives each test a reset framework with one core and one open stream. Frames are set to manual,
// so the tests produce them with quillbex_test_pump_frames and decide when one exists.
class QuillbexApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        quillbex_test_reset();
        quillbex_test_set_manual_frames(1);
        ASSERT_EQ(quillbex_core_init(&core_), 0);
        ASSERT_EQ(quillbex_core_open_stream(core_, "test_stream", &stream_), 0);
    }
    void TearDown() override {
        // The stream has to be closed before the core, whose exit is refused while streams are
        // open. A test that closes stream_ itself sets it to null.
        if (stream_) quillbex_core_close_stream(core_, stream_);
        quillbex_core_exit(core_);
    }
    static std::int32_t Cause() { return quillbex_get_last_error().cause; }

    quillbex_core core_ = nullptr;
    quillbex_stream stream_ = nullptr;
};

TEST_F(QuillbexApiTest, TheLastErrorIsPerThreadAndItsTextsLastUntilTheNextCall) {
    // Both the key and the out-pointer are bad here; the cause expected below shows that the null
    // check comes first.
    EXPECT_NE(quillbex_core_open_stream(core_, "no_such_stream", nullptr), 0);
    const quillbex_status status = quillbex_get_last_error();
    EXPECT_EQ(status.level, QUILLBEX_LEVEL_FAIL);
    EXPECT_EQ(status.cause, QUILLBEX_CAUSE_INVALID_ARGUMENT);
    ASSERT_NE(status.message, nullptr);
    // The text is copied because status.message only points to storage that later calls on this
    // thread may change.
    const std::string message = status.message;
    EXPECT_EQ(std::string(quillbex_get_last_error().message), message) << "reading keeps it";

    std::thread other([] {
        // A new thread starts without an error, although this one has just failed.
        EXPECT_EQ(quillbex_get_last_error().cause, QUILLBEX_CAUSE_NONE);
        quillbex_core dummy = nullptr;
        EXPECT_EQ(quillbex_core_init(&dummy), 0);
        EXPECT_EQ(quillbex_core_exit(dummy), 0);
    });
    other.join();
    EXPECT_EQ(std::string(status.message), message) << "another thread's calls change nothing";

    EXPECT_EQ(quillbex_stream_stop(stream_), 0);
    EXPECT_EQ(quillbex_get_last_error().cause, QUILLBEX_CAUSE_NONE) << "a success clears it";
}

TEST_F(QuillbexApiTest, StaleOrForeignHandlesAreRefusedNotFollowed) {
    quillbex_stream other = nullptr;
    ASSERT_EQ(quillbex_core_open_stream(core_, "test_stream", &other), 0);
    std::atomic<quillbex_frame> taken{nullptr};
    // A lambda can become a C callback only without captures, so it reaches the local variable
    // through a static pointer.
    static std::atomic<quillbex_frame>* target = nullptr;
    target = &taken;
    ASSERT_EQ(quillbex_stream_register_frame_callback(
                  stream_,
                  [](quillbex_stream s, void*) {
                      quillbex_frame frame = nullptr;
                      if (quillbex_stream_get_frame(s, &frame, -1) == 0) *target = frame;
                  },
                  nullptr),
              0);
    ASSERT_EQ(quillbex_stream_start(stream_), 0);
    ASSERT_EQ(quillbex_test_pump_frames(stream_, 1), 0);
    quillbex_frame frame = taken;
    ASSERT_NE(frame, nullptr);

    // The frame is valid but belongs to the other stream. That gives an invalid argument, whereas
    // a frame already released gives not found further down.
    EXPECT_NE(quillbex_stream_release_frame(other, frame), 0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_INVALID_ARGUMENT);
    quillbex_channel channel = nullptr;
    ASSERT_EQ(quillbex_frame_get_channel(frame, 0, &channel), 0);
    EXPECT_NE(quillbex_frame_get_channel(frame, 3, &channel), 0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_OUT_OF_RANGE);
    // The channel is fetched again so that the check after the release does not depend on what the
    // refused call left in it.
    ASSERT_EQ(quillbex_frame_get_channel(frame, 0, &channel), 0);

    EXPECT_EQ(quillbex_stream_release_frame(stream_, frame), 0);
    EXPECT_NE(quillbex_stream_release_frame(stream_, frame), 0) << "released twice";
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_NOT_FOUND);
    quillbex_raw_data data{};
    EXPECT_NE(quillbex_channel_get_raw_data(channel, &data), 0) << "channel of a released frame";
    // A frame handle passed as a stream must be refused, not followed as if it pointed to a
    // stream.
    EXPECT_NE(quillbex_stream_start(reinterpret_cast<quillbex_stream>(frame)), 0);
    // TearDown closes only stream_, and this second stream would keep the core from ending.
    EXPECT_EQ(quillbex_core_close_stream(core_, other), 0);
}

TEST_F(QuillbexApiTest, GetFrameOutsideAnAnnouncementTimesOutOrEndsWithTheStream) {
    quillbex_frame frame = nullptr;
    // A timeout of 0 does not wait. The cause tells a stream that is not running (cancelled) from
    // a running one with no frame ready (timeout).
    EXPECT_NE(quillbex_stream_get_frame(stream_, &frame, 0), 0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_CANCELLED) << "not started";
    ASSERT_EQ(quillbex_stream_start(stream_), 0);
    EXPECT_NE(quillbex_stream_get_frame(stream_, &frame, 0), 0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_TIMEOUT);
    // A frame pumped without callback waits for the next get_frame.
    ASSERT_EQ(quillbex_test_pump_frames(stream_, 2), 0);
    // Two frames were pumped but one call returns number 2, so an untaken frame gives way to a
    // newer one.
    ASSERT_EQ(quillbex_stream_get_frame(stream_, &frame, 0), 0);
    std::uint64_t sequence = 0;
    ASSERT_EQ(quillbex_frame_get_sequence_number(frame, &sequence), 0);
    EXPECT_EQ(sequence, 2u) << "the newest frame";
    EXPECT_EQ(quillbex_stream_release_frame_unused(stream_, frame), 0);

    // The stop may come before or during the wait. Both must end the call with a failure, so the
    // test does not check the cause.
    std::thread stopper([&] { quillbex_stream_stop(stream_); });
    EXPECT_NE(quillbex_stream_get_frame(stream_, &frame, -1), 0) << "ends when the stream stops";
    stopper.join();
}

TEST_F(QuillbexApiTest, CloseReturnsOnlyAfterTheRunningCallback) {
    // These are static because the callback cannot capture. They outlive the test body, so they
    // are reset before use.
    static std::mutex mutex;
    static std::condition_variable changed;
    static bool entered = false;
    static bool proceed = false;
    static std::vector<std::string> events;
    entered = proceed = false;
    events.clear();
    ASSERT_EQ(quillbex_stream_register_frame_callback(
                  stream_,
                  [](quillbex_stream, void*) {
                      std::unique_lock lock(mutex);
                      entered = true;
                      changed.notify_all();
                      // Waiting releases the mutex, which lets the test thread set proceed while
                      // the callback is still running.
                      changed.wait(lock, [] { return proceed; });
                      events.push_back("callback returned");
                  },
                  nullptr),
              0);
    ASSERT_EQ(quillbex_stream_start(stream_), 0);
    std::thread pump([&] { quillbex_test_pump_frames(stream_, 1); });
    {
        std::unique_lock lock(mutex);
        // Closing must not begin until the callback is inside; otherwise it could return first
        // without showing anything.
        changed.wait(lock, [] { return entered; });
    }
    std::atomic<bool> closing = false;
    std::thread closer([&] {
        closing = true;
        EXPECT_EQ(quillbex_core_close_stream(core_, stream_), 0);
        std::lock_guard lock(mutex);
        events.push_back("close returned");
    });
    while (!closing) std::this_thread::yield();
    // Gives the closing thread time to reach the call. If it returned too early, its event would
    // be recorded ahead of the callback's.
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    {
        std::lock_guard lock(mutex);
        proceed = true;
    }
    changed.notify_all();
    closer.join();
    pump.join();
    // The stream is already closed, so TearDown must skip it.
    stream_ = nullptr;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "callback returned");
    quillbex_test_counters counters{};
    quillbex_test_get_counters(&counters);
    EXPECT_EQ(counters.callbacks_in_flight, 0u);
}

TEST_F(QuillbexApiTest, PropertyBuffersAreReadAndWrittenFromByteZeroWithinTheirSize) {
    // A request for "image_property": an empty map, zero-padded.
    std::vector<std::uint8_t> buffer(64, 0);
    buffer[0] = 0x80;
    std::size_t size = 0;
    ASSERT_EQ(quillbex_stream_get_serialized_property(stream_, "image_property", buffer.data(),
                                                      buffer.size(), &size),
              0);
    // The answer fills bytes 0 to 46, which makes byte 47 the first that must still be zero.
    EXPECT_EQ(size, 47u);
    EXPECT_EQ(buffer[0], 0x84);
    EXPECT_EQ(buffer[47], 0) << "nothing written past the answer";

    // Twenty bytes are too few for the 47-byte answer, and the 0xAB filling would reveal a partial
    // write.
    std::vector<std::uint8_t> small(20, 0xAB);
    small[0] = 0x80;
    EXPECT_NE(quillbex_stream_get_serialized_property(stream_, "image_property", small.data(),
                                                      small.size(), &size),
              0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_RESOURCE_EXHAUSTED);
    EXPECT_EQ(small[0], 0x80) << "a refused answer leaves the buffer as it was";
    EXPECT_EQ(small[1], 0xAB);

    // Announces a map of two entries but ends after the first key, "num", so decoding fails.
    const std::uint8_t truncated[] = {0x82, 0xA3, 'n', 'u', 'm'};
    EXPECT_NE(quillbex_stream_set_serialized_property(stream_, "frame_rate_property", truncated,
                                                      sizeof(truncated)),
              0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_INVALID_ARGUMENT);
    // A complete map with a string under "num". It decodes, so the refusal must come from the
    // property's own check of the kind.
    const std::uint8_t wrongKind[] = {0x81, 0xA3, 'n', 'u', 'm', 0xA1, 'x'};
    EXPECT_NE(quillbex_stream_set_serialized_property(stream_, "frame_rate_property", wrongKind,
                                                      sizeof(wrongKind)),
              0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_INVALID_ARGUMENT);
    // The value is well formed, which leaves the missing setter as the reason for refusal.
    const std::uint8_t emptyMap[] = {0x80};
    EXPECT_NE(quillbex_stream_set_serialized_property(stream_, "test_echo_property", emptyMap,
                                                      sizeof(emptyMap)),
              0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_NOT_SUPPORTED) << "read-only";
}

TEST_F(QuillbexApiTest, ASessionWithOpenStreamsCannotEnd) {
    // The stream from SetUp is still open. The refused exit must leave the core usable, since
    // TearDown closes the stream and exits again.
    EXPECT_NE(quillbex_core_exit(core_), 0);
    EXPECT_EQ(Cause(), QUILLBEX_CAUSE_INVALID_OPERATION);
}

}  // namespace
