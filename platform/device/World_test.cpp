/*
 * Checks the world's queries against known positions, mostly in the sample scenario, and phone
 * interpolation in a small wall scene. The rays, times and expected numbers are tied to the
 * sample's room, furniture and tracks, so editing that scenario can break these tests without a
 * change in the code. Planes and HitTest are also checked against each other, since both derive
 * the same surfaces separately.
 */
#include "platform/device/World.h"

#include <gtest/gtest.h>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/ScenarioLoader.h"

namespace kvar::device {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

World Sample() {
    ScenarioError error;
    auto s = ScenarioLoader::LoadFile(testing::SourcePath("assets/Scenarios/sample.json"), error);
    EXPECT_TRUE(s) << error.Message();
    return World(std::move(*s));
}

TEST(World, HitTestFindsTheNearestSurface) {
    const World w = Sample();
    struct Case {
        const char* name;
        Vec3 origin, direction;
        std::optional<SurfaceKind> kind;
        double distance;
    };
    // Distances count along the normalised ray, which the ceiling case proves with a direction of
    // length 2: from y = 1.0 to 2.7 is 1.7, not 0.85. A distance of 0 or below is not compared, as
    // for the person, whose surface is curved.
    const Case cases[] = {
        {"floor", {0, 1.0, 1.5}, {0, -1, 0}, SurfaceKind::Floor, 1.0},
        {"ceiling", {1.5, 1.0, 1.5}, {0, 2, 0}, SurfaceKind::Ceiling, 1.7},
        {"table top", {0.3, 1.5, -1.3}, {0, -1, 0}, SurfaceKind::Furniture, 0.75},
        {"through the window", {0.5, 1.55, 0}, {0, 0, -1}, std::nullopt, 0},
        {"north wall beside the window", {-2.0, 1.5, 0}, {0, 0, -1}, SurfaceKind::Wall, 3.0},
        {"east wall", {0, 2.3, 0}, {1, 0, 0}, SurfaceKind::Wall, 2.5},
        {"the waiting person", {-0.3, 1.2, 1.0}, {0, 0, -1}, SurfaceKind::Person, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 6 s the person stands at x = -0.3, z = -2.1, in the path of the last case's ray;
        // another time could leave that ray to hit something else.
        const auto hit = w.HitTest(c.origin, c.direction, 6 * kSecond);
        ASSERT_EQ(hit.has_value(), c.kind.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->label.kind, *c.kind);
        if (c.distance > 0) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-9);
        }
        EXPECT_NEAR(Length(hit->normal), 1.0, 1e-9);
        EXPECT_LT(Dot(hit->normal, c.direction), 0);  // facing the ray
    }
}

TEST(World, PlanesListRoomFacesAndTableTops) {
    const World w = Sample();
    const auto planes = w.Planes();
    ASSERT_EQ(planes.size(), 6 + w.GetScenario().boxes.size());
    EXPECT_EQ(planes[0].kind, PlaneKind::Floor);
    EXPECT_EQ(planes[0].normal, (Vec3{0, 1, 0}));
    EXPECT_EQ(planes[1].kind, PlaneKind::Ceiling);
    const PlaneInfo& table = planes[6];
    EXPECT_EQ(table.kind, PlaneKind::TableTop);
    EXPECT_NEAR(table.center.y, 0.75, 1e-12);
    // Plane centres are surface points the hit test agrees with, seen along their normals
    // (unless something stands in front, or a window opens there).
    int agreed = 0;
    for (const PlaneInfo& p : planes) {
        SCOPED_TRACE(p.id);
        // Starts 0.3 m out from the plane's centre and looks straight back, so an unobstructed
        // plane must be hit at exactly that distance with an equal label.
        const auto hit = w.HitTest(p.center + p.normal * 0.3, -p.normal, 0);
        if (hit && hit->label == p.label) {
            EXPECT_NEAR(hit->distance, 0.3, 1e-9);
            ++agreed;
        }
    }
    // Blocked or windowed planes are tolerated, but as there are six room faces, at least two box
    // tops must agree.
    EXPECT_GE(agreed, 8);
}

TEST(World, PeopleAndHandsFollowTheirTracks) {
    const World w = Sample();
    EXPECT_TRUE(w.Hands(500'000'000).empty());  // the hand's track starts at 1 s
    const auto bodies = w.Bodies(6 * kSecond);
    ASSERT_EQ(bodies.size(), 1u);
    const BodyJoints& j = bodies[0].joints;
    auto at = [&](BodyJoint b) { return j[static_cast<int>(b)]; };
    EXPECT_NEAR(at(BodyJoint::Head).y, 0.93 * 1.76, 0.05);
    // The lower ankle is used so that a raised foot does not matter.
    EXPECT_NEAR(std::min(at(BodyJoint::LeftAnkle).y, at(BodyJoint::RightAnkle).y), 0.08, 0.01);
    EXPECT_NEAR(at(BodyJoint::Center).x, -0.3, 1e-9);
    EXPECT_NEAR(at(BodyJoint::Center).z, -2.1, 1e-9);
    // Waving at 8 s: the right wrist above the head.
    const auto waving = w.Bodies(8 * kSecond);
    EXPECT_GT(waving[0].joints[static_cast<int>(BodyJoint::RightWrist)].y,
              waving[0].joints[static_cast<int>(BodyJoint::Head)].y);
    // Walking at 1 s: the feet apart along the way.
    const auto walking = w.Bodies(kSecond);
    EXPECT_GT(Length(walking[0].joints[static_cast<int>(BodyJoint::LeftAnkle)] -
                     walking[0].joints[static_cast<int>(BodyJoint::RightAnkle)]),
              0.2);

    // The camera-space hand moves with the phone: its wrist stays where the track puts it.
    const auto hands = w.Hands(3 * kSecond);
    ASSERT_EQ(hands.size(), 1u);
    const RigidPose phone = w.PhonePose(3 * kSecond);
    // Taking the world point back through the inverse phone pose undoes the placement done in
    // Hands, so the expected depth is in phone coordinates, whatever the phone's own movement.
    const Vec3 centre =
        phone.Inverse().Apply(hands[0].points[static_cast<int>(HandPoint::HandCenter)]);
    EXPECT_NEAR(centre.z, 0.48, 0.03);
    EXPECT_GT(hands[0].shape[static_cast<int>(HandShape::Fist)], 0.9);
}

TEST(World, PhonePoseInterpolatesBetweenKeyframes) {
    Scenario s = testing::WallScenario(2.0);
    PhoneKeyframe k = s.phone[0];
    k.t = 2;
    k.position += Vec3{1, 0, 0};
    // Multiplying on the left turns the phone about the world's vertical axis. Forward goes from
    // north (-z) to west (-x) over 2 s, so at 1 s it has turned 45 degrees and both components are
    // -sqrt(0.5), about -0.707.
    k.rotation = Mat3::AxisAngle({0, 1, 0}, 90) * k.rotation;
    s.phone.push_back(k);
    const World w(std::move(s));
    const RigidPose mid = w.PhonePose(kSecond);
    EXPECT_NEAR(mid.translation.x, 0.5, 1e-9);
    // Half way through a quarter turn about y: looking between north and west.
    const Vec3 forward = mid.rotation.Column(2);
    EXPECT_NEAR(forward.x, -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5), 1e-9);
    // Past the last key the pose is held, and since the stored position is returned without
    // blending, exact equality is expected.
    EXPECT_EQ(w.PhonePose(5 * kSecond).translation, w.PhonePose(2 * kSecond).translation);
}

}  // namespace
}  // namespace kvar::device
