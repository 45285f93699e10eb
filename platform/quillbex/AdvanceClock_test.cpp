// Lock-step frame delivery: a headless run moves the framework's clock with its own.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/quillbex/quillbex.h"
#include "platform/quillbex/quillbex_test.h"

namespace {

// Counts callback runs. It is atomic so that the callback may run on another thread than the
// test's.
std::atomic<int> delivered{0};

void CountFrame(quillbex_stream stream, void*) {
    // A frame that was obtained must be released again. The count goes up either way, because the
    // test is about announcements.
    quillbex_frame frame = nullptr;
    if (quillbex_stream_get_frame(stream, &frame, -1) == 0) quillbex_stream_release_frame(stream, frame);
    ++delivered;
}

TEST(AdvanceClock, DeliversExactlyTheFramesDueByTheHostClock) {
    quillbex_test_reset();
    // Frames now come only when the test advances the clock, which makes the counts exact.
    quillbex_test_set_manual_frames(1);
    quillbex_core core = nullptr;
    quillbex_stream stream = nullptr;
    ASSERT_EQ(quillbex_core_init(&core), 0);
    ASSERT_EQ(quillbex_core_open_stream(core, "test_stream", &stream), 0);
    ASSERT_EQ(quillbex_stream_register_frame_callback(stream, &CountFrame, nullptr), 0);
    delivered = 0;
    EXPECT_EQ(quillbex_test_advance_clock(1'000'000'000), 0u) << "a stopped stream delivers nothing";
    ASSERT_EQ(quillbex_stream_start(stream), 0);

    // clockNs is a point in time, not an increment, and at 30 frames a second frame k is due at k
    // * 33333333 ns. One nanosecond earlier gives none, 100 ms brings the total to 3, the same
    // time again adds nothing, and 1 s brings it to 30, hence 27 more.
    struct Step {
        std::uint64_t clockNs;
        std::uint64_t announced;
    } steps[] = {
        {33'333'332, 0}, {33'333'333, 1}, {100'000'000, 2}, {100'000'000, 0}, {1'000'000'000, 27},
    };
    int total = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clockNs);
        EXPECT_EQ(quillbex_test_advance_clock(s.clockNs), s.announced);
        total += static_cast<int>(s.announced);
        // Compared without waiting: the callbacks must have finished when the call returns.
        EXPECT_EQ(delivered.load(), total) << "the call returns after the callbacks ran";
    }
    quillbex_stream_stop(stream);
    quillbex_core_close_stream(core, stream);
    quillbex_core_exit(core);
    quillbex_test_reset();
}

}  // namespace
