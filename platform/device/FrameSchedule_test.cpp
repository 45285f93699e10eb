/*
 * Checks that FrameSchedule yields each frame once for different step lengths, that faults
 * withhold or resize the frames they select on their own stream, and that random drops repeat for
 * a given seed.
 */
#include "platform/device/FrameSchedule.h"

#include <gtest/gtest.h>

#include <set>

namespace kvar::device {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

Fault MakeFault(FaultKind kind) {
    Fault f;
    f.kind = kind;
    f.streams = {StreamKind::Tof};
    return f;
}

// Asking step by step, with steps of any length, yields every frame exactly once, in order.
TEST(FrameSchedule, StepsCoverEveryFrameOnce) {
    struct Case {
        double fps;
        int64_t step;
    };
    // Steps need not line up with the stamps. At 30 fps with a step of 33,333,333 ns, frame 2 is
    // stamped 66,666,667 and misses the second step by 1 ns, so the third must deliver it.
    for (const Case c : {Case{30, kSecond / 30}, Case{30, kSecond / 60}, Case{15, kSecond / 30},
                         Case{29.97, 7'777'777}, Case{30, kSecond}}) {
        SCOPED_TRACE(c.fps);
        const FrameSchedule s(c.fps, StreamKind::Tof, {}, 1);
        std::vector<int64_t> seen;
        // The interval is open at its start, so prev begins at -1 to let in frame 0.
        for (int64_t t = 0, prev = -1; t <= 10 * kSecond; prev = t, t += c.step) {
            for (const FrameTick& f : s.Due(prev, t)) {
                EXPECT_EQ(f.timestampNs, s.TimestampOf(f.number));
                EXPECT_LE(f.timestampNs, t);
                EXPECT_GT(f.timestampNs, prev);
                seen.push_back(f.number);
            }
        }
        ASSERT_FALSE(seen.empty());
        // Comparing each number with its position catches gaps, repeats and wrong order at once.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int64_t>(i));
    }
    EXPECT_EQ(FrameSchedule(30, StreamKind::Tof, {}, 1).TimestampOf(30), kSecond);
    EXPECT_EQ(FrameSchedule(30, StreamKind::Tof, {}, 1).TimestampOf(1), 33'333'333);
}

TEST(FrameSchedule, FaultsWithholdOrResizeFrames) {
    Fault stall = MakeFault(FaultKind::Stall);
    stall.start = 2.0;
    stall.duration = 1.5;
    Fault drop = MakeFault(FaultKind::Drop);
    drop.frames = {5, 7};
    Fault every = MakeFault(FaultKind::Drop);
    every.every = 10;
    // Selects 100, 110, 120 and so on; frame 10 lies before the offset and is still delivered, as
    // checked below.
    every.offset = 100;
    Fault size = MakeFault(FaultKind::WrongSize);
    size.frames = {8};
    size.width = 160;
    size.height = 120;
    Fault half = MakeFault(FaultKind::WrongSize);
    half.frames = {9};
    Fault colorOnly = MakeFault(FaultKind::Drop);
    colorOnly.streams = {StreamKind::Color};
    colorOnly.every = 1;

    const FrameSchedule s(30, StreamKind::Tof, {stall, drop, every, size, half, colorOnly}, 1);
    std::set<int64_t> delivered;
    for (const FrameTick& f : s.Due(-1, 5 * kSecond)) delivered.insert(f.number);
    EXPECT_FALSE(delivered.count(5));
    EXPECT_FALSE(delivered.count(7));
    EXPECT_TRUE(delivered.count(6));
    for (int64_t n = 60; n < 105; ++n) EXPECT_FALSE(delivered.count(n)) << n;  // 2.0 .. 3.5 s
    EXPECT_TRUE(delivered.count(59));
    // Frame 105 is stamped exactly 3.5 s, the excluded end of the stall window.
    EXPECT_TRUE(delivered.count(105));
    EXPECT_FALSE(delivered.count(110));
    EXPECT_TRUE(delivered.count(111));

    FrameTick t;
    ASSERT_TRUE(s.Delivered(8, &t));
    EXPECT_TRUE(t.wrongSize);
    int w, h;
    t.DeliverySize(640, 480, w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    // This fault has no size of its own, so DeliverySize halves the stream's: 640 / 4 * 2 = 320
    // and 480 / 4 * 2 = 240.
    ASSERT_TRUE(s.Delivered(9, &t));
    t.DeliverySize(640, 480, w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    ASSERT_TRUE(s.Delivered(10, &t));
    EXPECT_FALSE(t.wrongSize);

    // The colour stream only sees its own fault.
    const FrameSchedule color(30, StreamKind::Color, {stall, drop, colorOnly}, 1);
    EXPECT_TRUE(color.Due(-1, kSecond).empty());
}

TEST(FrameSchedule, RandomDropsFollowTheSeed) {
    Fault f = MakeFault(FaultKind::Drop);
    f.probability = 0.25;
    auto dropped = [&](uint64_t seed) {
        std::vector<int64_t> out;
        const FrameSchedule s(30, StreamKind::Tof, {f}, seed);
        for (int64_t n = 0; n < 1000; ++n) {
            if (!s.Delivered(n)) out.push_back(n);
        }
        return out;
    };
    const auto a = dropped(3), b = dropped(3), c = dropped(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // For 1000 independent draws at 0.25 the standard deviation is about 14, so a margin of 50
    // leaves ample room.
    EXPECT_NEAR(static_cast<double>(a.size()), 250, 50);
}

}  // namespace
}  // namespace kvar::device
