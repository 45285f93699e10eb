// The gesture ring buffer's track, gap and reset transitions and its row layout.
#include "sdk/hand/RingBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vantrix::V0::Hand {
namespace {

// A record of one hand whose 19 points all sit at `p` (metres), with the strongest pose `pose`.
RecognizeResultProperty Record(HandStatus status, Engine::Vector3 right, Engine::Vector3 left = {0, 0, 0}, int pose = 5) {
    RecognizeResultProperty r;
    r.handStatus = status;
    r.featurePointsRight = std::make_shared<const std::vector<Engine::Vector3>>(19, right);
    r.featurePointsLeft = std::make_shared<const std::vector<Engine::Vector3>>(19, left);
    std::vector<float> levels(15, 0.0f);
    levels[pose] = 1;
    r.poseLevelsRight = std::make_shared<const std::vector<float>>(levels);
    r.poseLevelsLeft = std::make_shared<const std::vector<float>>(levels);
    return r;
}

RecognizeResultProperty NoHand() {
    RecognizeResultProperty r;
    r.handStatus = HandStatus::NoHand;
    return r;
}

struct Requests {
    std::vector<bool> interpolated;
    void Attach(RingBuffer& b) {
        b.GestureEstimationRequested.Add([this](const RecognizeResultProperty&, bool i) { interpolated.push_back(i); });
    }
};

TEST(RingBuffer, SixtyOneFramesWrapAround) {
    RingBuffer b;
    for (int i = 0; i < 61; ++i) ASSERT_TRUE(b.Fill(Record(HandStatus::RightHand, {0.001f * i, 0, 0.3f}), HandStatus::RightHand));
    EXPECT_EQ(b.DataCount(), 60);
    EXPECT_EQ(b.TopIndex(), 1);
    EXPECT_FLOAT_EQ(b.Buffer()[0].JointData[0], 60.0f);  // frame 61's x in mm
    EXPECT_FLOAT_EQ(b.Buffer()[0].JointData[42], 5.0f);
}

TEST(RingBuffer, DeviceAngleAndHandChooseTheAxes) {
    struct Case {
        int angle;
        HandStatus hand;
        float x, y, z;
    };
    const Case cases[] = {
        {1, HandStatus::RightHand, 20, -10, 300}, {1, HandStatus::LeftHand, -20, -10, 300},
        {2, HandStatus::RightHand, -20, 10, 300}, {4, HandStatus::RightHand, -10, -20, 300},
        {0, HandStatus::RightHand, 10, 20, 300},  {3, HandStatus::LeftHand, -10, 20, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " hand " << static_cast<int>(c.hand));
        RingBuffer b;
        b.DeviceAngle = c.angle;
        const Engine::Vector3 p{0.01f, 0.02f, 0.3f};
        ASSERT_TRUE(b.Fill(Record(HandStatus::BothHands, p, p), c.hand));
        const auto& row = b.Buffer()[0].JointData;
        EXPECT_FLOAT_EQ(row[39], c.x);
        EXPECT_FLOAT_EQ(row[40], c.y);
        EXPECT_FLOAT_EQ(row[41], c.z);
    }
}

// Each step: the record given, what Fill returns, rows and requests afterwards.
TEST(RingBuffer, GapsAreBridgedOnceThenTheTrackResets) {
    struct Step {
        const char* name;
        RecognizeResultProperty record;
        bool result;
        int dataCount;
        std::vector<bool> requests;  // wasInterpolated of the requests this step raised
    };
    const Engine::Vector3 a{0.0f, 0.0f, 0.3f}, b{0.1f, 0.0f, 0.3f};
    const Step steps[] = {
        {"first frame of the hand", Record(HandStatus::RightHand, a), true, 1, {false}},
        {"no hand: the last row repeats once", NoHand(), true, 2, {true}},
        {"no hand again: reset", NoHand(), false, 0, {}},
        {"the hand again", Record(HandStatus::RightHand, a), true, 1, {false}},
        {"the other hand alone: a counted gap", Record(HandStatus::LeftHand, a, a), true, 1, {}},
        {"back: the midpoint, then the frame", Record(HandStatus::RightHand, b), true, 3, {true}},
    };
    RingBuffer ring;
    Requests requests;
    requests.Attach(ring);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        requests.interpolated.clear();
        EXPECT_EQ(ring.Fill(s.record, HandStatus::RightHand), s.result);
        EXPECT_EQ(ring.DataCount(), s.dataCount);
        EXPECT_EQ(requests.interpolated, s.requests);
    }
    // The bridged row lies halfway between the last and the new frame.
    EXPECT_FLOAT_EQ(ring.Buffer()[1].JointData[0], 50.0f);
    EXPECT_FLOAT_EQ(ring.Buffer()[2].JointData[0], 100.0f);
}

TEST(RingBuffer, ARecordWithoutThisHandsPointsIsAMissingHand) {
    RingBuffer ring;
    RecognizeResultProperty empty;  // status RightHand, empty arrays
    EXPECT_FALSE(ring.Fill(empty, HandStatus::RightHand));
    EXPECT_EQ(ring.DataCount(), 0);
    EXPECT_EQ(RingBuffer::PoseIndexOf(empty.poseLevelsRight), -1);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
