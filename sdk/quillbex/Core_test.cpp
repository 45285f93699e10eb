#include "sdk/quillbex/Core.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/CallbackSlots.h"
#include "sdk/quillbex/Frame.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/quillbex/testing/StandIn.h"

namespace Quillbex {
namespace {

using Testing::StandIn;

class CoreTest : public ::testing::Test {
protected:
    StandIn& standIn_ = StandIn::Reset();
};

TEST_F(CoreTest, FortyStreamsOpenTheFortyFirstFailsWithoutLeakingAndFreedSlotsAreReused) {
    Core core;
    std::vector<std::shared_ptr<Stream>> streams;
    for (int i = 0; i < CallbackSlots::Count; ++i) {
        streams.push_back(core.OpenStream("test_stream"));
        EXPECT_EQ(streams.back()->CallbackIndex(), i);
    }
    EXPECT_THROW(core.OpenStream("test_stream"), std::out_of_range);
    EXPECT_EQ(standIn_.Counters().streams_open, 40u) << "the 41st native stream was closed";

    streams[7]->Dispose();
    streams[3]->Dispose();
    EXPECT_EQ(core.OpenStream("test_stream")->CallbackIndex(), 3) << "the lowest free slot";
    EXPECT_EQ(core.OpenStream("test_stream")->CallbackIndex(), 7);
    core.Dispose();
    EXPECT_EQ(standIn_.Counters().streams_open, 0u);
}

TEST_F(CoreTest, ASecondDisposeLeavesTheSlotToTheStreamThatTookItSince) {
    Core core;
    const auto first = core.OpenStream("test_stream");
    first->Dispose();
    const auto second = core.OpenStream("test_stream");
    ASSERT_EQ(second->CallbackIndex(), first->CallbackIndex());
    int frames = 0;
    second->RegisterFrameCallback([&](Stream& stream) {
        stream.GetFrame(-1)->Dispose();
        ++frames;
    });
    second->Start();
    first->Dispose();
    ASSERT_EQ(standIn_.Pump("test_stream", 2), 0);
    EXPECT_EQ(frames, 2);
}

TEST_F(CoreTest, DisposeClosesStreamsInOpeningOrderThenEndsTheSessionOnce) {
    Core core;
    std::vector<std::shared_ptr<Stream>> streams;
    for (int i = 0; i < 3; ++i) streams.push_back(core.OpenStream("test_stream"));
    // The framework refuses the first close: the oldest stream is the one that keeps its
    // handle, and the whole Dispose ends there.
    const StandIn::Fault fault{-1, ErrorLevel::Fail, ErrorCause::Busy, "busy"};
    standIn_.FailEntry("quillbex_core_close_stream", 1, &fault);
    EXPECT_THROW(core.Dispose(), ApiException);
    EXPECT_EQ(standIn_.Counters().streams_open, 3u);
    EXPECT_EQ(standIn_.Counters().cores_open, 1u) << "the session keeps its handle";
    EXPECT_NE(core.Handle(), 0u);

    for (const auto& stream : streams) stream->Dispose();
    core.Dispose();
    core.Dispose();
    EXPECT_EQ(standIn_.Calls("quillbex_core_exit"), 1u);
    EXPECT_EQ(standIn_.Counters().cores_open, 0u);
}

TEST_F(CoreTest, DisposeReleasesEveryHeldFrameBeforeTheCloses) {
    std::vector<std::shared_ptr<Frame>> kept;
    {
        Core core;
        const auto stream = core.OpenStream("test_stream");
        stream->RegisterFrameCallback([&](Stream& s) { kept.push_back(s.GetFrame(-1)); });
        stream->Start();
        ASSERT_EQ(standIn_.Pump("test_stream", 3), 0);
        ASSERT_EQ(standIn_.Counters().frames_held, 3u);
    }  // the session's destruction disposes it
    const auto counters = standIn_.Counters();
    EXPECT_EQ(counters.frames_released_unused, 3u);
    EXPECT_EQ(counters.frames_released_at_close, 0u) << "released by the binding, not the close";
    EXPECT_EQ(counters.streams_open, 0u);
    EXPECT_EQ(counters.cores_open, 0u);
    for (const auto& frame : kept) EXPECT_TRUE(frame->IsReleased());
    kept.clear();
    EXPECT_EQ(standIn_.Calls("quillbex_stream_release_frame_unused"), 3u)
        << "dropping released frames gives nothing back twice";
}

TEST_F(CoreTest, ARefusedOpenTakesNoSlot) {
    Core core;
    const StandIn::Fault fault{-1, ErrorLevel::Fail, ErrorCause::PermissionDenied, "camera"};
    standIn_.RefuseOpen("test_stream", &fault);
    EXPECT_THROW(core.OpenStream("test_stream"), ApiException);
    standIn_.RefuseOpen("test_stream", nullptr);
    EXPECT_EQ(core.OpenStream("test_stream")->CallbackIndex(), 0);
}

}  // namespace
}  // namespace Quillbex
