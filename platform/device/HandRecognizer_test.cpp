/*
 * Checks the byte layout of HandRecord, then runs the recogniser against a simulated world whose
 * hands stand at known places. StillHand describes a motionless hand, Fixture builds a device and
 * a recogniser around such hands and optional boxes, and At returns the record of one moment.
 * Where exact positions matter, the expected values come from the device's own camera pose and
 * hand points instead of stored numbers. A zero forward coordinate serves throughout as the sign
 * of an unseen point, since a point in front of the camera has a positive one.
 */
#include "platform/device/HandRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/device/DeviceTestScenes.h"

namespace kvar::device {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int kCenter = static_cast<int>(HandPoint::HandCenter);
constexpr int kArm = static_cast<int>(HandPoint::ArmCenter);

std::array<double, kHandShapeCount> Shape(HandShape s) {
    std::array<double, kHandShapeCount> w{};
    w[static_cast<int>(s)] = 1;
    return w;
}

// A hand held still in the phone's frame (x right, y down, z forward) for ten seconds.
Hand StillHand(HandSide side, Vec3 wrist, HandShape shape) {
    Hand h;
    h.name = side == HandSide::Right ? "right" : "left";
    h.side = side;
    h.cameraSpace = true;
    // Both keyframes hold the same pose, so blending between them changes nothing and a sample at
    // 1 s sees exactly this hand.
    for (double t : {0.0, 10.0}) {
        HandKeyframe k;
        k.t = t;
        k.wrist = wrist;
        // With y pointing down, -1 turns the fingers up the picture, and the palm looks back at
        // the phone. The 0.1 lies along the palm's axis; HandSkeleton::Place would remove it and
        // leave (0, -1, 0).
        k.fingers = {0, -1, 0.1};
        k.palm = {0, 0, -1};
        k.shape = Shape(shape);
        h.track.push_back(k);
    }
    return h;
}

struct Fixture {
    explicit Fixture(std::vector<Hand> hands, std::vector<Box> boxes = {}) {
        Scenario s = testing::WallScenario(2.5);
        s.hands = std::move(hands);
        s.boxes = std::move(boxes);
        device = std::make_unique<SimulatedDevice>(std::move(s), PhoneModel::BuiltinDefault());
        std::string id;
        CameraModel camera;
        double range = 0;
        // EXPECT rather than ASSERT: a fatal assertion returns from the enclosing function, which
        // a constructor does not allow.
        EXPECT_TRUE(HandRecognizer::ForConfiguration(*device, device->Model().DefaultConfigurationUid(), id,
                                                     camera, range));
        recognizer = std::make_unique<HandRecognizer>(*device, id, camera, range);
    }
    HandRecord At(double seconds, int level = 2, int orientation = 0) const {
        return recognizer->Recognize(static_cast<int64_t>(seconds * kSecond), {level, orientation});
    }
    // The recogniser keeps a reference to the device. Members are destroyed in reverse order, so
    // the device has to be declared first to outlive it.
    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<HandRecognizer> recognizer;
};

// Index of the highest pose level; on a tie the first one wins. Levels that are all equal
// therefore give 0, the same as a fist, so the result means something only together with the
// status.
int Strongest(const std::array<float, HandRecord::kPoseCount>& levels) {
    return static_cast<int>(std::max_element(levels.begin(), levels.end()) - levels.begin());
}

TEST(HandRecord, EncodesAtTheRecordsOffsets) {
    HandRecord r;
    r.status = HandRecord::Both;
    r.left[0] = {1, 2, 3};
    r.right[18] = {4, 5, 6};
    r.leftLevels[0] = 0.25f;
    r.rightLevels[14] = 0.75f;
    r.processTimeUs = 1234;
    const std::vector<uint8_t> bytes = r.Encode();
    ASSERT_EQ(bytes.size(), 584u);
    // Reads raw bytes at a fixed offset instead of using Decode, so an error made alike in Encode
    // and Decode would still show.
    auto f = [&](size_t at) {
        float v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto i = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i(0), 4);
    EXPECT_EQ(f(4), 1);
    EXPECT_EQ(f(12), 3);
    // The last right-hand point starts at 232 + 18 * 12 = 448 and its third coordinate lies 8
    // bytes further, at 456, just before the left levels at 460.
    EXPECT_EQ(f(232 + 18 * 12 + 8), 6);
    EXPECT_EQ(f(460), 0.25f);
    EXPECT_EQ(f(520 + 14 * 4), 0.75f);
    EXPECT_EQ(i(580), 1234);
    HandRecord back;
    ASSERT_TRUE(HandRecord::Decode(bytes, back));
    EXPECT_EQ(back.right[18], r.right[18]);
    EXPECT_FALSE(HandRecord::Decode(std::vector<uint8_t>(583), back));
}

// The record's axes: a up the picture, b to its left, c forward, millimetres; the noise is a
// few millimetres at half a metre.
TEST(HandRecognizer, ReportsTheHandInTheRecordsAxes) {
    const Fixture f({StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::OpenPalm)});
    const HandRecord r = f.At(1.0);
    EXPECT_EQ(r.status, HandRecord::Right);
    RigidPose camera;
    ASSERT_TRUE(f.device->CameraPose("1", false, kSecond, camera));
    // The scenario has a single hand, so index 0 is it. These points are in metres in the camera's
    // frame, hence the factor 1000 and the sign changes below.
    const Vec3 truth = f.device->HandsInCamera(kSecond, camera)[0].points[kCenter];
    EXPECT_NEAR(r.right[kCenter][0], -truth.y * 1000, 8);
    EXPECT_NEAR(r.right[kCenter][1], -truth.x * 1000, 8);
    EXPECT_NEAR(r.right[kCenter][2], truth.z * 1000, 8);
    EXPECT_EQ(r.left[kCenter][2], 0);
    EXPECT_GT(r.processTimeUs, 0);
    // Turned as a landscape screen shows it, the axes swap.
    const HandRecord turned = f.At(1.0, 2, 3);
    // Orientation 3 gives a' = b and b' = -a. The tolerance of 0.001 mm is far below the noise, so
    // this also requires two calls for the same moment to produce the same noise.
    EXPECT_NEAR(turned.right[kCenter][1], -r.right[kCenter][0], 1e-3);
    EXPECT_NEAR(turned.right[kCenter][0], r.right[kCenter][1], 1e-3);
}

TEST(HandRecognizer, StatusAndPoseFollowTheWorld) {
    struct Case {
        const char* name;
        std::vector<Hand> hands;
        int32_t status;
        int rightPose;  // -1: not looked at
    };
    // Each case gets its own world. The hand out of view sits 1.5 m sideways at 0.45 m depth,
    // about 73 degrees off the forward axis; the one behind the phone has a negative z.
    const Case cases[] = {
        {"open palm", {StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::OpenPalm)}, HandRecord::Right, 5},
        {"fist", {StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::Fist)}, HandRecord::Right, 0},
        {"pointing", {StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::Pointing)}, HandRecord::Right, 1},
        {"peace", {StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::Peace)}, HandRecord::Right, 2},
        {"both hands",
         {StillHand(HandSide::Right, {0.08, 0.08, 0.45}, HandShape::OpenPalm),
          StillHand(HandSide::Left, {-0.08, 0.08, 0.45}, HandShape::Fist)},
         HandRecord::Both, 5},
        {"left only", {StillHand(HandSide::Left, {-0.05, 0.08, 0.45}, HandShape::Fist)}, HandRecord::Left, -1},
        {"out of view", {StillHand(HandSide::Right, {1.5, 0.08, 0.45}, HandShape::OpenPalm)}, HandRecord::None, -1},
        {"behind the phone", {StillHand(HandSide::Right, {0.05, 0.08, -0.3}, HandShape::OpenPalm)}, HandRecord::None, -1},
        {"none", {}, HandRecord::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture f(c.hands);
        const HandRecord r = f.At(1.0);
        EXPECT_EQ(r.status, c.status);
        if (c.rightPose >= 0) EXPECT_EQ(Strongest(r.rightLevels), c.rightPose);
        // A status of None must come with empty points on both sides, not leftovers of a hand that
        // was rejected.
        if (c.status == HandRecord::None) {
            for (const auto& p : r.right) EXPECT_EQ(p[2], 0);
            for (const auto& p : r.left) EXPECT_EQ(p[2], 0);
        }
    }
}

TEST(HandRecognizer, ProcessLevelChoosesThePointsReported) {
    const Fixture f({StillHand(HandSide::Right, {0.05, 0.08, 0.45}, HandShape::OpenPalm)});
    const HandRecord centreOnly = f.At(1.0, 0);
    EXPECT_GT(centreOnly.right[kCenter][2], 0);
    // Index 0 is the little finger's tip, standing in for the points that level 0 leaves out.
    EXPECT_EQ(centreOnly.right[0][2], 0);
    const HandRecord points = f.At(1.0, 1);
    EXPECT_GT(points.right[0][2], 0);
    EXPECT_EQ(points.right[kArm][2], 0);
    EXPECT_GT(f.At(1.0, 2).right[kArm][2], 0);
}

// A board between phone and hand hides the points behind it; the rest are still seen.
TEST(HandRecognizer, PointsHiddenBehindSomethingAreNotSeen) {
    // This world without the box only serves to find where the fingertip is; the same hand is then
    // placed again behind the box.
    Fixture open({StillHand(HandSide::Right, {0.0, 0.0, 0.5}, HandShape::OpenPalm)});
    RigidPose camera;
    ASSERT_TRUE(open.device->CameraPose("1", false, kSecond, camera));
    // A small box on the line of sight to the middle finger's tip.
    const HandPoints points = open.device->HandsInCamera(kSecond, camera)[0].points;
    const Vec3 tipCam = points[static_cast<int>(HandPoint::MidTip)];
    Box board;
    board.name = "board";
    // Scaling the tip's vector to a depth of 0.3 keeps its direction: a tip at depth 0.5 is
    // multiplied by 0.6. Apply then takes the point out of the camera's frame.
    board.center = camera.Apply(tipCam * (0.3 / tipCam.z));  // on the line of sight
    board.size = {0.06, 0.06, 0.06};
    const Fixture hidden({StillHand(HandSide::Right, {0.0, 0.0, 0.5}, HandShape::OpenPalm)}, {board});
    const HandRecord r = hidden.At(1.0);
    // The hand centre lies about 14 cm from the middle fingertip, so it stays visible and the hand
    // is still found.
    EXPECT_EQ(r.status, HandRecord::Right);
    EXPECT_EQ(r.right[static_cast<int>(HandPoint::MidTip)][2], 0);
    EXPECT_GT(r.right[kCenter][2], 0);
}

}  // namespace
}  // namespace kvar::device
