/*
 * Checks that a session makes a tracker only when its kind is first asked for, feeds it each later
 * frame and drops it on stop. TickSource adds one Tick per update, so the number of ticks tells
 * how many frames reached it, while the static counter made tells how many sources were built. The
 * fixture gives the static ARSession a simulated device and a hand-driven clock, and Frame() moves
 * that clock before it runs one update.
 */
#include "platform/dadorira/ARTrackableRegistry.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

// A trackable per frame seen, kept tracking: shows what the registry hands its trackers.
class Tick : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::Point;
    static std::unique_ptr<ARTrackableSource> MakeSource();
    // Shared by the whole test program, so SetUp sets it back to 0 for each test.
    static inline int made = 0;

    Tick(std::uint64_t id, std::int64_t frame) : ARTrackable(kKind, id), frame(frame) {}
    std::int64_t frame;
};

class TickSource : public ARTrackableSource {
public:
    void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) override {
        // The size is read before the push, so ids run 1, 2, 3 and stay unique because ticks are
        // never removed.
        all_.push_back(std::make_shared<Tick>(all_.size() + 1, context.frameIndex));
        all_.back()->MarkUpdated(context.timestampNs);
        updated.push_back(all_.back());
    }
    std::vector<std::shared_ptr<ARTrackable>> All() const override { return {all_.begin(), all_.end()}; }

private:
    std::vector<std::shared_ptr<Tick>> all_;
};

std::unique_ptr<ARTrackableSource> Tick::MakeSource() {
    ++made;
    return std::make_unique<TickSource>();
}

class ARTrackableRegistryTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ARSession::SetDevice(std::make_shared<kvar::device::SimulatedDevice>(
            kvar::device::testing::WallScenario(2.0), *kvar::device::PhoneModel::FindBuiltin("KD-3100")));
        ARSession::SetClock([this] { return seconds; });
        Tick::made = 0;
    }
    void TearDown() override {
        ARSession::SetDevice(nullptr);
        ARSession::SetClock(nullptr);
        ARSession::SetClock(nullptr);  // the clock reads this fixture
        PlayerTest::TearDown();
    }
    void Frame() {
        seconds += 1.0 / ARSession::kFrameRate;
        ARSession::UpdateSession();
    }
    double seconds = 0;
};

TEST_F(ARTrackableRegistryTest, TrackersAreMadeOnFirstAskAndFollowEveryLaterFrame) {
    EXPECT_TRUE(ARSession::GetAllTrackables<Tick>().empty());  // no session: nothing is made
    EXPECT_EQ(Tick::made, 0);

    ARSession::CreateSession();
    ARSession::ConfigureSession({});
    ARSession::ResumeSession();
    Frame();
    Frame();
    EXPECT_EQ(Tick::made, 0);  // nobody asked yet

    auto frame = ARSession::CurrentFrame();
    auto first = frame->GetUpdatedTrackables<Tick>();
    ASSERT_EQ(first.size(), 1u);  // made now, from the newest frame
    EXPECT_EQ(first[0]->GetTrackingState(), TrackingState::TRACKING);

    Frame();
    Frame();
    EXPECT_TRUE(frame->GetUpdatedTrackables<Tick>().empty()) << "an old frame reports nothing";
    const auto updated = ARSession::CurrentFrame()->GetUpdatedTrackables<Tick>();
    ASSERT_EQ(updated.size(), 1u);
    // The first tick came from frame N and two more frames followed, so the newest tick carries N
    // + 2.
    EXPECT_EQ(updated[0]->frame, first[0]->frame + 2);
    EXPECT_EQ(ARSession::CurrentFrame()->GetNewTrackables<Tick>(), updated) << "each tick is new in its frame";
    // One tick from the first ask plus one for each of the two frames after it.
    EXPECT_EQ(ARSession::GetAllTrackables<Tick>().size(), 3u);
    EXPECT_EQ(Tick::made, 1);

    ARSession::PauseSession();
    // TickSource doesn't override SetPaused, so this runs the default of ARTrackableSource.
    for (const auto& t : ARSession::GetAllTrackables<Tick>())
        EXPECT_EQ(t->GetTrackingState(), TrackingState::PAUSED);
    ARSession::ResumeSession();
    Frame();
    EXPECT_EQ(first[0]->GetTrackingState(), TrackingState::TRACKING);

    ARSession::StopSession();
    EXPECT_TRUE(ARSession::GetAllTrackables<Tick>().empty()) << "a stopped session drops its trackers";
    // The test's own shared pointer keeps the tick alive after its source is gone, so its last
    // state can still be read.
    EXPECT_EQ(first[0]->GetTrackingState(), TrackingState::STOPPED);
    EXPECT_TRUE(SameTrackable(first[0], first[0]));
    EXPECT_FALSE(SameTrackable(first[0], updated[0]));
}

}  // namespace
}  // namespace Platform::DaDorira
