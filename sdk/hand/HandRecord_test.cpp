// The hand record's decoding and the pose rule of HandData.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "sdk/hand/HandData.h"

namespace Vantrix::V0::Hand {
namespace {

// A 584-byte record: status, 38 points (a, b, c) mm, 30 levels, processing time.
struct RawRecord {
    // Zero filling makes a fresh record one with status RightHand and every z at 0, which decodes
    // to NoHand until a test puts a point in front.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(584, 0);
    void Int(std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    void Float(std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); }
    // The right hand's block starts after 19 left points of 12 bytes: 4 + 228 = 232. Right point
    // 13 therefore lies at 232 + 156 = 388, with b at 392 and c at 396.
    void Point(bool right, int index, float a, float b, float c) {
        const std::size_t at = (right ? 232 : 4) + 12 * index;
        Float(at, a), Float(at + 4, b), Float(at + 8, c);
    }
};

TEST(HandRecord, DecodesPointsIntoMetresInTheSdksAxes) {
    RawRecord raw;
    raw.Int(0, 0);
    // The positive c of 300 also keeps the raw status alive. Decoding gives x = -20 / 1000, y = 10
    // / 1000 and z = 300 / 1000.
    raw.Point(true, 13, 10, 20, 300);
    raw.Point(false, 0, -5, 7, 450);
    // Right levels start at 520, so level 5 is at byte 540.
    raw.Float(520 + 4 * 5, 0.9f);
    raw.Int(580, 4321);
    std::string why;
    const auto r = RecognizeResultProperty::Decode(raw.bytes, why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->handStatus, HandStatus::RightHand);
    const Engine::Vector3 p = (*r->featurePointsRight)[13];
    EXPECT_FLOAT_EQ(p.x, -0.02f);
    EXPECT_FLOAT_EQ(p.y, 0.01f);
    EXPECT_FLOAT_EQ(p.z, 0.3f);
    EXPECT_FLOAT_EQ((*r->featurePointsLeft)[0].x, -0.007f);
    EXPECT_FLOAT_EQ((*r->poseLevelsRight)[5], 0.9f);
    EXPECT_EQ(r->processTime, 4321);
}

TEST(HandRecord, StatusAndRefusals) {
    struct Case {
        const char* name;
        std::size_t size;
        bool anyPointInFront;
        // NaN compares unequal to 0, so it passes the test that guards the write below.
        float poison;  // written into a point or level when not 0
        std::size_t poisonAt;
        bool decodes;
        // Compared just for records that decode; the value in a refusal case is a filler.
        HandStatus status;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Offset 4 + 8 is the c of left point 0, and 460 + 8 is left level 2. The sizes 583 and 585
    // sit on either side of the one accepted length.
    const Case cases[] = {
        {"every z at 0 gives NoHand whatever the raw status", 584, false, 0, 0, true, HandStatus::NoHand},
        {"a point in front keeps the raw status", 584, true, 0, 0, true, HandStatus::BothHands},
        {"empty", 0, true, 0, 0, false, HandStatus::RightHand},
        {"one byte short", 583, true, 0, 0, false, HandStatus::RightHand},
        {"one byte long", 585, true, 0, 0, false, HandStatus::RightHand},
        {"a NaN point", 584, true, nan, 4 + 8, false, HandStatus::RightHand},
        {"an infinite level", 584, true, inf, 460 + 8, false, HandStatus::RightHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawRecord raw;
        // Raw status 4 is BothHands, so a NoHand result can come only from the rule about z.
        raw.Int(0, 4);
        // One left point at 200 mm is enough, as the rule looks at the points of both hands
        // together.
        if (c.anyPointInFront) raw.Point(false, 3, 1, 1, 200);
        if (c.poison != 0) raw.Float(c.poisonAt, c.poison);
        // Resizing comes last: the writes above use offsets of the full 584 bytes and would run
        // past a shorter vector.
        raw.bytes.resize(c.size);
        std::string why;
        const auto r = RecognizeResultProperty::Decode(raw.bytes, why);
        ASSERT_EQ(r.has_value(), c.decodes);
        if (r) {
            EXPECT_EQ(r->handStatus, c.status);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(HandData, GetPoseIndexTakesTheFirstStrongestPoseOfTheHandsNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> tie(15, 0.1f);
    tie[3] = tie[8] = 0.7f;
    // Decode refuses values that are not finite, so this test fills the record's fields directly
    // to reach the NaN rule.
    std::vector<float> allNan(15, nan);
    std::vector<float> open(15, 0.0f);
    open[5] = 1;
    struct Case {
        const char* name;
        HandStatus status;
        std::vector<float> left, right;
        PoseIndex wantLeft, wantRight;
    };
    // In the tie, levels 3 and 8 are both 0.7 and index 3, ThumbIn, wins. Cases whose status
    // leaves a hand out still give that hand strong levels, so None there must come from the
    // status and not from missing data.
    const Case cases[] = {
        {"both, left tie", HandStatus::BothHands, tie, open, PoseIndex::ThumbIn, PoseIndex::OpenPalm},
        {"all NaN", HandStatus::BothHands, allNan, allNan, PoseIndex::None, PoseIndex::None},
        {"right only", HandStatus::RightHand, tie, open, PoseIndex::None, PoseIndex::OpenPalm},
        {"left only", HandStatus::LeftHand, open, tie, PoseIndex::OpenPalm, PoseIndex::None},
        {"no hand", HandStatus::NoHand, open, open, PoseIndex::None, PoseIndex::None},
        {"tip", HandStatus::Tip, open, open, PoseIndex::None, PoseIndex::None},
        {"unknown", HandStatus::UnknownHand, open, open, PoseIndex::None, PoseIndex::None},
        {"empty arrays", HandStatus::BothHands, {}, {}, PoseIndex::None, PoseIndex::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecognizeResultProperty r;
        r.handStatus = c.status;
        r.poseLevelsLeft = std::make_shared<const std::vector<float>>(c.left);
        r.poseLevelsRight = std::make_shared<const std::vector<float>>(c.right);
        // Left without a value on purpose of the contract: GetPoseIndex writes both outputs on
        // every path.
        PoseIndex left, right;
        HandData::GetPoseIndex(&r, left, right);
        EXPECT_EQ(left, c.wantLeft);
        EXPECT_EQ(right, c.wantRight);
    }
    // Starting from Fist shows that a null record overwrites both outputs instead of leaving them
    // as they were.
    PoseIndex left = PoseIndex::Fist, right = PoseIndex::Fist;
    HandData::GetPoseIndex(nullptr, left, right);
    EXPECT_EQ(left, PoseIndex::None);
    EXPECT_EQ(right, PoseIndex::None);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
