// The hand brush's state machine on a manual clock, its point filter, the line renderer's
// growth, the follower, and the hand records crossing from another thread.
#include "sdk/markrecog/HandBrush.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/lines/LineRenderer.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/runtime/Time.h"
#include "sdk/markrecog/LineMarkRenderer.h"
#include "sdk/markrecog/LineRendering.h"
#include "sdk/markrecog/MarkCameraTrackFollow.h"

namespace Vantrix::V0::MarkRecog {
namespace {

using Hand::HandStatus;
using Hand::PoseIndex;
using Hand::RecognizeResultProperty;

// A record of the status with the right (and left) hand in a pose: its pose level highest, the
// index tip at `tip` and its joint 2 cm nearer to the camera (or farther with tipNearer).
std::shared_ptr<const RecognizeResultProperty> Record(HandStatus status, PoseIndex right, PoseIndex left = PoseIndex::None,
                                                      Engine::Vector3 tip = {0, 0, 0.4f}, bool tipNearer = false) {
    // Each hand gets its own level vector, while all its feature points sit at `tip` except the
    // index joint, the one point that decides the depth test.
    auto r = std::make_shared<RecognizeResultProperty>();
    r->handStatus = status;
    auto levels = [](PoseIndex p) {
        // No pose: levels the recogniser could not give (NaN).
        std::vector<float> l(RecognizeResultProperty::PoseLevelsPerHand,
                             p == PoseIndex::None ? std::numeric_limits<float>::quiet_NaN() : 0.0f);
        if (p != PoseIndex::None) l[static_cast<int>(p)] = 1.0f;
        return std::make_shared<const std::vector<float>>(l);
    };
    r->poseLevelsRight = levels(right);
    r->poseLevelsLeft = levels(left);
    std::vector<Engine::Vector3> pts(RecognizeResultProperty::PointsPerHand, tip);
    // With the default tip at z 0.4 the joint lies at 0.38, so the tip is the deeper one;
    // tipNearer puts the joint at 0.42 instead.
    pts[static_cast<int>(Hand::HandPointIndex::IndexJoint)] = tip + Engine::Vector3(0, 0, tipNearer ? 0.02f : -0.02f);
    r->featurePointsRight = r->featurePointsLeft = std::make_shared<const std::vector<Engine::Vector3>>(pts);
    return r;
}

// Gives each test a brush, a line renderer on a separate object and counters fed by the brush's
// events. One Frame call is one record and one step of 0.2 s, so the times the tests expect are
// multiples of 0.2.
class HandBrushTest : public Engine::Testing::RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        Engine::Time::targetFrameRate(5);  // frames of 0.2 s
        auto* lineObject = Engine::GameObject::Create("Recognition Line");
        line = lineObject->AddComponent<Engine::LineRenderer>();
        recog = lineObject->AddComponent<LineMarkRenderer>();
        brush = Engine::GameObject::Create("Brush")->AddComponent<HandBrush>();
        brush->rendererForRecognition = lineObject;
        brush->DrawStarted.Add([this] { journal += "started "; });
        brush->DrawStopped.Add([this] { journal += "stopped "; });
        brush->DrawPointAdded.Add([this](Engine::Vector3) { ++points; });
        // A frame passes before any record is received, so a test's first Frame call is not the
        // components' first frame.
        player.Step();
    }
    void TearDown() override {
        // The frame rate is a static setting that outlives the fixture; left at 5, it would change
        // the timing of tests that run later in the process.
        Engine::Time::targetFrameRate(30);
        RenderPlayerTest::TearDown();
    }
    // Receive comes before Step so that the frame already sees this record and the brush's state
    // can be checked right after the call.
    void Frame(std::shared_ptr<const RecognizeResultProperty> r) {
        brush->Receive(std::move(r));
        player.Step();
    }

    Engine::LineRenderer* line = nullptr;
    LineMarkRenderer* recog = nullptr;
    HandBrush* brush = nullptr;
    // Start and stop events in order, each with a trailing space, so one string comparison checks
    // both their order and their number.
    std::string journal;
    int points = 0;
};

// The rows run in order on one brush, and each relies on the state the row before it left.
TEST_F(HandBrushTest, StartStopAndPauseFollowThePoses) {
    struct Step {
        HandStatus status;
        PoseIndex right, left;
        bool drawing, paused;
        // The first stop pose of the stroke gives 0.2, the fist adds nothing, and two more stop
        // poses bring it to 0.6. The next one ends the stroke with the time still at 0.6.
        float confirm;  // seconds after the frame
    };
    const Step steps[] = {
        {HandStatus::RightHand, PoseIndex::OpenPalm, PoseIndex::None, false, true, 0.2f},  // idle: only counts
        {HandStatus::RightHand, PoseIndex::Shot, PoseIndex::None, true, false, 0.0f},      // start clears it
        {HandStatus::RightHand, PoseIndex::Fist, PoseIndex::None, true, false, 0.0f},
        {HandStatus::RightHand, PoseIndex::Pistol, PoseIndex::None, true, false, 0.0f},    // start again: nothing
        {HandStatus::RightHand, PoseIndex::OpenPalm, PoseIndex::None, true, true, 0.2f},   // stop pose: paused
        {HandStatus::RightHand, PoseIndex::Fist, PoseIndex::None, true, true, 0.2f},       // other pose: kept
        {HandStatus::RightHand, PoseIndex::PinkyOut, PoseIndex::None, true, true, 0.4f},
        {HandStatus::RightHand, PoseIndex::PinkyOut, PoseIndex::None, true, true, 0.6f},
        {HandStatus::RightHand, PoseIndex::PinkyOut, PoseIndex::None, false, true, 0.6f},  // held: stopped
        {HandStatus::LeftHand, PoseIndex::OpenPalm, PoseIndex::Pistol, true, false, 0.0f}, // the left hand's pose
    };
    int i = 0;
    for (const Step& s : steps) {
        // The trace names the row by its index from 0, since the checks below are the same lines
        // for every row.
        SCOPED_TRACE(i++);
        Frame(Record(s.status, s.right, s.left));
        EXPECT_EQ(brush->isDrawing, s.drawing);
        EXPECT_EQ(brush->isPaused, s.paused);
        EXPECT_NEAR(brush->confirmTime, s.confirm, 1e-4);
    }
    // The pistol pose during the running stroke adds no second "started"; the last one comes from
    // the left hand, whose status makes its own pose count although the right shows an open palm.
    EXPECT_EQ(journal, "started stopped started ");
}

// At 0.2 s a frame, nine frames without a hand make 1.8 s and the tenth reaches the two seconds.
// The test stops one frame short, resets the count, then goes the whole way.
TEST_F(HandBrushTest, AHandOutOfViewForTwoSecondsEndsTheStroke) {
    Frame(Record(HandStatus::RightHand, PoseIndex::Shot));
    ASSERT_TRUE(brush->isDrawing);
    // Both hands without a pose count as no hand; a pose of either resets the count.
    for (int i = 0; i < 9; ++i) Frame(Record(i % 2 ? HandStatus::NoHand : HandStatus::BothHands, PoseIndex::None));
    EXPECT_NEAR(brush->idleTime, 1.8f, 1e-4);
    // Only the right hand shows a pose here, and a fist neither starts nor stops a stroke, so the
    // reset comes from seeing a hand at all.
    Frame(Record(HandStatus::BothHands, PoseIndex::Fist));
    EXPECT_EQ(brush->idleTime, 0.0f);
    // Nine frames again give 1.8 s and the stroke survives; had the earlier 1.8 s been kept, it
    // would have ended in this loop.
    for (int i = 0; i < 9; ++i) Frame(Record(HandStatus::Tip, PoseIndex::None));
    EXPECT_TRUE(brush->isDrawing);
    Frame(Record(HandStatus::UnknownHand, PoseIndex::None));
    EXPECT_FALSE(brush->isDrawing);
    EXPECT_EQ(journal, "started stopped ");
}

TEST_F(HandBrushTest, PointsNeedATipDeeperThanItsJointAndARealMove) {
    brush->significantMotion = 0.015625f;  // 2^-6: the distances below are exact
    Frame(Record(HandStatus::RightHand, PoseIndex::Shot, PoseIndex::None, {0.5f, 0, 0.4f}));
    EXPECT_EQ(points, 1);
    // 0.515625 is 0.5 + 2^-6, so the move equals the threshold without rounding and tests that the
    // comparison is strict.
    Frame(Record(HandStatus::RightHand, PoseIndex::Shot, PoseIndex::None, {0.515625f, 0, 0.4f}));
    EXPECT_EQ(points, 1) << "a point exactly significantMotion from the last is dropped";
    // A move of 0.25 passes the motion filter easily, so only the depth test can drop this point.
    Frame(Record(HandStatus::RightHand, PoseIndex::Shot, PoseIndex::None, {0.75f, 0, 0.4f}, /*tipNearer=*/true));
    EXPECT_EQ(points, 1) << "a tip nearer than its joint draws nothing";
    // This is 2^-5 from the kept point at 0.5 but only 2^-6 from the dropped 0.515625, so it is
    // drawn only if a dropped point does not become the new reference.
    Frame(Record(HandStatus::RightHand, PoseIndex::Shot, PoseIndex::None, {0.53125f, 0, 0.4f}));
    EXPECT_EQ(points, 2);

    // The world point: turned by the image rotation about z, through the node's scale and
    // rotation, plus its position.
    brush->imageRotation = 90;
    brush->transform().position({1, 2, 3});
    brush->transform().localScale({2, 2, 2});
    Engine::Vector3 world;
    brush->DrawPointAdded.Add([&](Engine::Vector3 p) { world = p; });
    // Called directly, past the record filters: (0.5, 0, 0) turned by 90 degrees is (0, 0.5, 0),
    // scaled by 2 it is (0, 1, 0), and with the position added (1, 3, 3).
    brush->DrawNewPoint({0.5f, 0, 0});
    EXPECT_NEAR(world.x, 1.0f, 1e-4);
    EXPECT_NEAR(world.y, 3.0f, 1e-4);
    EXPECT_NEAR(world.z, 3.0f, 1e-4);
}

TEST_F(HandBrushTest, TheLineGrowsBySixtyAndCollapsesOntoItsNewestPoint) {
    recog->StartDrawing();
    EXPECT_EQ(line->positionCount(), 60);
    // The 59 points fill positions 0 to 58; position 59 belongs to the tail and repeats the newest
    // point, 58.
    for (int i = 0; i < 59; ++i) recog->UpdateDrawing({static_cast<float>(i), 0, 0});
    EXPECT_EQ(line->positionCount(), 60);
    EXPECT_TRUE(line->GetPosition(59) == Engine::Vector3(58, 0, 0));
    recog->UpdateDrawing({59, 0, 0});  // the 60th point
    EXPECT_EQ(line->positionCount(), 120);
    EXPECT_TRUE(line->GetPosition(60) == Engine::Vector3(59, 0, 0));
    EXPECT_TRUE(line->GetPosition(119) == Engine::Vector3(59, 0, 0));
    // The 61st point overwrites position 60, which held a copy of the 60th, and pulls the rest of
    // the tail along.
    recog->UpdateDrawing({60, 0, 0});
    EXPECT_TRUE(line->GetPosition(60) == Engine::Vector3(60, 0, 0));
    EXPECT_TRUE(line->GetPosition(119) == Engine::Vector3(60, 0, 0));
    // A new stroke drops the grown block and zeroes the positions, so nothing of the old line
    // remains.
    recog->StartDrawing();
    EXPECT_EQ(line->positionCount(), 60);
    EXPECT_TRUE(line->GetPosition(0) == Engine::Vector3::zero());

    // The sample renderer draws only while enabled, in local space when asked.
    auto* o = Engine::GameObject::Create("Sample");
    auto* sampleLine = o->AddComponent<Engine::LineRenderer>();
    auto* sample = o->AddComponent<Sample::LineRendering>();
    sample->useLocalSpace = true;
    o->transform().position({10, 0, 0});
    sample->StartDrawing();
    sample->UpdateDrawing({11, 0, 0});
    EXPECT_TRUE(sampleLine->GetPosition(0) == Engine::Vector3(1, 0, 0));
    sample->enabled(false);
    // Were it drawn, position 1 would become 5 in local space; it keeps the 1 that the first
    // point's tail left there.
    sample->UpdateDrawing({15, 0, 0});
    EXPECT_TRUE(sampleLine->GetPosition(1) == Engine::Vector3(1, 0, 0));
}

TEST_F(HandBrushTest, TheCameraFollowsTheBrushWhileAStrokeRunsAndStaysWhereItEnded) {
    auto* hand = Engine::GameObject::Create("Hand");
    hand->transform().position({0, 1, 0});
    auto* cam = Engine::GameObject::Create("Mark Camera");
    cam->transform().localPosition({0, 0, -1});
    auto* follow = cam->AddComponent<MarkCameraTrackFollow>();
    follow->brush = brush;
    follow->parentTransform = &hand->transform();
    // This step runs the follower's Start, which records the local pose and subscribes to the
    // brush, so brush and camera pose must be set before it.
    player.Step();
    brush->StartDrawing();
    EXPECT_EQ(cam->transform().parent(), &hand->transform());
    EXPECT_NEAR(cam->transform().position().y, 1.0f, 1e-5) << "the remembered local pose under the hand";
    // The camera is a child of the hand now and moves with it to y 2, the height it must keep once
    // it is detached.
    hand->transform().position({0, 2, 0});
    brush->StopDrawing();
    EXPECT_EQ(cam->transform().parent(), nullptr);
    EXPECT_NEAR(cam->transform().position().y, 2.0f, 1e-5) << "left where the stroke ended";
}

TEST_F(HandBrushTest, RecordsFromTheFrameworksThreadArriveWhole) {
    // Under the thread sanitizer: records published from another thread while frames run.
    std::atomic<bool> done{false};
    std::thread framework([&] {
        for (int i = 0; i < 400; ++i)
            brush->Receive(Record(HandStatus::RightHand, i % 2 ? PoseIndex::Shot : PoseIndex::Fist, PoseIndex::None,
                                  {0.001f * static_cast<float>(i), 0, 0.4f}));
        done = true;
    });
    // Frames run while records are still arriving; the limit of 60 ends the loop even if the other
    // thread is slower.
    for (int i = 0; i < 60 && !done; ++i) player.Step();
    // Joined before the last step, so at least one frame runs after every record was published and
    // handData cannot still be empty for want of time.
    framework.join();
    player.Step();
    ASSERT_NE(brush->handData(), nullptr);
    EXPECT_EQ(brush->handData()->featurePointsRight->size(), 19u);
}

}  // namespace
}  // namespace Vantrix::V0::MarkRecog
