/*
 * Fixes the conventions of the math types with small cases that can be checked by hand: turning
 * direction and Euler order, matrix composition and inversion, the depth range of projections,
 * comparison tolerances and byte rounding. Near and SameRotation do the geometric comparisons, as
 * rounding and quaternion sign would trip a stricter test. Several tables open a SCOPED_TRACE per
 * case so that a failure names its input. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    // The default tolerance is about ten times wider than the one MathEquality finds for Vector3's
    // ==, which leaves room for rounding in chained rotations.
    if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation, whichever sign the quaternion has.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // slack of 1e-5 accepts rotations up to about half a degree apart.
    if (std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
           << b.y << ", " << b.z << ", " << b.w << ")";
}

TEST(Quaternion, LookRotationTable) {
    struct Case {
        Vector3 forward, up, euler;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 270, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}},
        {{1, 0, 1}, {0, 1, 0}, {0, 45, 0}},
        {{0, -1, 0}, {0, 0, 1}, {90, 0, 0}},  // looking down, top of the view toward +Z
        {{0, 1, 1}, {0, 1, 0}, {315, 0, 0}},  // pitched up 45 degrees
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 270}},  // rolled so that up points right
        {{0, 0, 5}, {0, 3, 0}, {0, 0, 0}},    // lengths do not matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Comparing the whole rotation also fixes the roll about forward, which the next check
        // cannot see.
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler)));
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
    }
    // Degenerate inputs still give a valid rotation.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // With forward and up parallel the roll is undefined, so only the image of forward is checked.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    EXPECT_TRUE(Near(straightUp * Vector3::forward(), Vector3::up()));
}

TEST(Quaternion, EulerRoundTrip) {
    // Each x lies in [0, 90) or (270, 360), where the angles can come back as they went in; beyond
    // that another triple describes the same rotation.
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 270}, {80, 300, 5},
                             {0, 0, 0},    {275, 190, 10}, {45, 0, 180}};
    for (const auto& e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        // These are degrees as large as 350, where neighbouring floats are already about 3e-5
        // apart, so the default tolerance would be tight.
        EXPECT_TRUE(Near(q.eulerAngles(), e, 2e-3f));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q));
    }
    // Negative and large inputs come back in [0, 360).
    EXPECT_TRUE(Near(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0}, 2e-3f));
    // Gimbal lock: the angles differ but the rotation survives.
    for (float x : {90.0f, 270.0f}) {
        // At x = 90 the Y and Z turns share an axis and only their difference counts: (90, 30, 20)
        // is the same rotation as (90, 10, 0).
        Quaternion q = Quaternion::Euler(x, 30, 20);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q)) << x;
    }
}

TEST(Quaternion, AxesAndOrderFollowTheLeftHandedConvention) {
    struct Case {
        Quaternion q;
        Vector3 in, out;
    };
    // The Euler rows tell the orders apart. In (90, 90, 0) X takes forward to down and Y leaves it
    // there; with Y first, forward would end at right.
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
        {Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
        // Z first, then X, then Y.
        {Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 90, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        EXPECT_TRUE(Near(c.q * c.in, c.out));
        EXPECT_TRUE(Near(Quaternion::Inverse(c.q) * c.out, c.in));
    }
    Quaternion a = Quaternion::Euler(10, 0, 0), b = Quaternion::Euler(0, 20, 0);
    // A product applies its right operand first, as nested calls do.
    EXPECT_TRUE(Near((a * b) * Vector3(1, 2, 3), a * (b * Vector3(1, 2, 3))));
}

TEST(Quaternion, FromToSlerpAndAngle) {
    // The second pair is opposite, so any perpendicular axis would serve; the fourth is parallel
    // with unequal lengths, so no turn is needed.
    const std::pair<Vector3, Vector3> pairs[] = {{{1, 0, 0}, {0, 1, 0}},
                                                 {{0, 0, 1}, {0, 0, -1}},
                                                 {{1, 2, 3}, {-2, 0.5f, 1}},
                                                 {{0, 1, 0}, {0, 2, 0}}};
    for (const auto& [from, to] : pairs) {
        Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized()));
        // Reaching the target alone would allow an extra twist about it; the equal angle shows
        // that the turn is the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-2f);
    }
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // The shorter arc even when the second quaternion has the other sign.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 60, 0)));
    EXPECT_NEAR(Quaternion::Angle(a, b), 100.0f, 1e-2f);
}

TEST(MathEquality, TolerancesMatchTheEngine) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 9e-6f, 2, 3));
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1.1e-5f, 0, 0));
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(5e-6f, 5e-6f, 5e-6f));  // distance 8.7e-6
    // The cosine of half the angle is about 1 - 3.8e-7 for 0.1 degrees and 1 - 1.5e-6 for 0.2, so
    // the two checks bracket the cutoff.
    EXPECT_TRUE(Quaternion::identity() == Quaternion::AngleAxis(0.1f, Vector3::up()));
    EXPECT_FALSE(Quaternion::identity() == Quaternion::AngleAxis(0.2f, Vector3::up()));
    // Both are the same rotation, yet == tells them apart, which is why rotations here go through
    // SameRotation.
    EXPECT_FALSE(Quaternion(0, 0, 0, 1) == Quaternion(0, 0, 0, -1));
}

TEST(Matrix4x4, TrsAndInverse) {
    struct Case {
        Vector3 t;
        Vector3 euler;
        Vector3 s;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-4, 0.5f, 9}, {30, 45, 60}, {2, 0.5f, 3}},
        {{0, 0, 10}, {270, 10, 0}, {-1, 1, 1}},  // a mirror
    };
    const Vector3 p(0.3f, -1.2f, 2.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, q, c.s);
        // Scale, then rotate, then translate, worked out without a matrix so that it checks TRS
        // independently.
        Vector3 expected = c.t + q * Vector3::Scale(c.s, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        // A direction takes scale and rotation but no translation, so c.t is absent here.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.s, p)));
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(expected), p));
        Matrix4x4 id = m * inv;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(id[i], Matrix4x4::identity()[i], 1e-5f) << i;
        // Rotation contributes a factor of 1 and translation none: the third case gives 2 * 0.5 *
        // 3 = 3, the mirror -1.
        EXPECT_NEAR(m.determinant(), c.s.x * c.s.y * c.s.z, 1e-4f);
        // A mirror has no unique split: negating x equals negating y combined with a half turn
        // about Z, so its parts are not compared.
        if (c.s.x > 0) {
            EXPECT_TRUE(SameRotation(m.rotation(), q));
            EXPECT_TRUE(Near(m.lossyScale(), c.s));
        }
        Matrix4x4 tt = m.transpose().transpose();
        EXPECT_EQ(tt, m);
        EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
    }
    // Zero scale on Y flattens space and cannot be undone; the answer is the zero matrix rather
    // than infinities.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveAndFrustum) {
    struct Case {
        Matrix4x4 m;
        Vector3 viewPoint;
        Vector3 ndc;
    };
    Matrix4x4 p90 = Matrix4x4::Perspective(90, 1, 1, 100);
    Matrix4x4 wide = Matrix4x4::Perspective(60, 2, 0.5f, 50);
    // The near window spans 0..2 by 0..1 at depth 1 and grows with depth, so at depth 10 its
    // corner is (20, 10) and its centre (10, 5).
    Matrix4x4 offCentre = Matrix4x4::Frustum(0, 2, 0, 1, 1, 10);
    const float t30 = std::tan(30.0f * Mathf::Deg2Rad);
    // View space looks along -Z, with near mapped to -1 and far to 1. For p90 at depth 10, x is -5
    // / 10 = -0.5 and z is (101 * 10 - 200) / (99 * 10) = 81/99.
    const Case cases[] = {
        {p90, {0, 0, -1}, {0, 0, -1}},
        {p90, {0, 0, -100}, {0, 0, 1}},
        {p90, {1, 1, -1}, {1, 1, -1}},
        {p90, {-5, 2.5f, -10}, {-0.5f, 0.25f, 81.0f / 99.0f}},
        {wide, {2 * t30 * 0.5f, t30 * 0.5f, -0.5f}, {1, 1, -1}},
        {wide, {0, 0, -50}, {0, 0, 1}},
        {offCentre, {2, 1, -1}, {1, 1, -1}},
        {offCentre, {0, 0, -1}, {-1, -1, -1}},
        {offCentre, {20, 10, -10}, {1, 1, 1}},
        {offCentre, {10, 5, -10}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.viewPoint.x << "," << c.viewPoint.y << "," << c.viewPoint.z);
        Vector3 out = c.m.MultiplyPoint(c.viewPoint);
        EXPECT_NEAR(out.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(out.y, c.ndc.y, 1e-4f);
        EXPECT_NEAR(out.z, c.ndc.z, 1e-4f);
    }
    // At 90 degrees the half height at depth 1 is tan 45 = 1, so this window must give the same
    // matrix as p90.
    Matrix4x4 symmetric = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 100);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(symmetric[i], p90[i], 1e-6f) << i;
    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    // The point is the right, bottom, far corner of the box, so each coordinate lands on a limit.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({2, -1, -10}), {1, -1, 1}));
}

TEST(Mathf, AngleAndInterpolationHelpers) {
    struct Case {
        float current, target, delta;
    };
    // The result is the shorter signed turn, with a half turn reported as +180; 720 loses its two
    // full turns and leaves 90.
    const Case deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {720, 90, 90}, {-90, 90, 180}};
    for (const auto& c : deltas) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range answers 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    // Negative input wraps up into the range, unlike fmod, which would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    // 4 is one past the turning point at 3, so it has come back to 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 5, 3), 4);
    // A step longer than the remaining distance stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 2, 3), 2);
    // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    Color32 c = Color(1.2f, 0.5f, -0.1f, 0.002f);
    // 1.2 and -0.1 clamp to 255 and 0; 0.5 * 255 = 127.5 becomes 128, and 0.002 * 255 = 0.51
    // becomes 1, where truncation would give 0.
    EXPECT_EQ(c, Color32(255, 128, 0, 1));
    Color back = Color32(255, 0, 51, 255);
    // 51 / 255 is 0.2 up to float rounding, which the approximate == absorbs.
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace Engine
