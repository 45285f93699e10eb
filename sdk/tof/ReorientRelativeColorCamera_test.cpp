/*
 * Checks the colour camera's placement from the matrix arithmetic up to live events. The first
 * tests call the static functions directly: matrices entry by entry, then poses, then the choice
 * of orientation. The scene tests put the component under a depth-camera object, raise calibration
 * and screen events, and compare the local pose, the console messages and the number of listeners.
 * The calibration with no rotation and T = (10, 20, 30) mm recurs because each orientation then
 * gives a different position.
 */
#include "sdk/tof/ReorientRelativeColorCamera.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/render/Screen.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Orientation = ReorientRelativeColorCamera::Orientation;

// `r` is given row by row and `t` in millimetres, as ComputeTransforms expects them.
CalibrationSettingsProperty Calibration(std::array<float, 9> r, Vector3 t) {
    CalibrationSettingsProperty s;
    s.R = {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
    s.T = {t.x, t.y, t.z};
    return s;
}

struct Transforms {
    Matrix4x4 ll, lr, p, pud;
};

Transforms Compute(const CalibrationSettingsProperty& s) {
    Transforms t;
    ReorientRelativeColorCamera::ComputeTransforms(s, t.ll, t.lr, t.p, t.pud);
    return t;
}

// The three upper rows are compared with a small tolerance for float products; the bottom row must
// be exactly (0, 0, 0, 1), or the matrix would no longer be a rotation plus translation.
void ExpectRows(const Matrix4x4& m, const std::array<std::array<float, 4>, 3>& rows) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m(r, c), rows[r][c], 1e-6f) << "(" << r << ", " << c << ")";
    EXPECT_EQ(m.GetRow(3), Engine::Vector4(0, 0, 0, 1));
}

// Every entry of the four transforms, from a rotation whose nine entries all differ: a wrong
// sign or a swapped entry in any axis change shows.
TEST(ReorientRelativeColorCameraTest, TheFourTransformsOfACalibration) {
    // Arbitrary distinct values, not a real rotation; ComputeTransforms only moves entries and
    // changes signs, so it does not matter. For example, portrait's first row starts with e
    // because swapping x and y moves entry (1, 1) to (0, 0).
    const float a = 0.11f, b = 0.12f, c = 0.13f, d = 0.21f, e = 0.22f, f = 0.23f, g = 0.31f,
                h = 0.32f, i = 0.33f;
    const float x = 10, y = 20, z = 30;
    Transforms t = Compute(Calibration({a, b, c, d, e, f, g, h, i}, {x, y, z}));
    const float mx = 0.001f * x, my = 0.001f * y, mz = 0.001f * z;
    {
        SCOPED_TRACE("landscape left");
        ExpectRows(t.ll, {{{a, -d, g, -mx}, {-b, e, -h, my}, {c, -f, i, -mz}}});
    }
    {
        SCOPED_TRACE("landscape right");
        ExpectRows(t.lr, {{{a, -d, -g, mx}, {-b, e, h, -my}, {-c, f, i, -mz}}});
    }
    {
        SCOPED_TRACE("portrait");
        ExpectRows(t.p, {{{e, b, -h, my}, {d, a, -g, mx}, {-f, -c, i, -mz}}});
    }
    {
        SCOPED_TRACE("portrait upside down");
        ExpectRows(t.pud, {{{e, b, h, -my}, {d, a, g, -mx}, {f, c, i, -mz}}});
    }
}

TEST(ReorientRelativeColorCameraTest, AQuarterTurnCalibrationInLandscapeLeft) {
    // The expected rows equal R itself: transposing gives (0, -1) and (1, 0) in the upper block,
    // and flipping y then negates both off-diagonal entries again.
    Transforms t = Compute(Calibration({0, 1, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 0}));
    ExpectRows(t.ll, {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}}});
}

// The pose each orientation gives for an identity rotation and T = (10, 20, 30) mm: the
// translation alone moves, every look rotation is the identity, and the roll follows the screen.
TEST(ReorientRelativeColorCameraTest, PosesPerScreenOrientation) {
    Transforms t = Compute(Calibration({1, 0, 0, 0, 1, 0, 0, 0, 1}, {10, 20, 30}));
    struct Case {
        int screenAngle;
        Orientation orientation;
        // Points into `t`, which therefore has to outlive the table of cases.
        const Matrix4x4* transform;
        Vector3 position;
    };
    const Case cases[] = {
        {0, Orientation::LandscapeLeft, &t.ll, {-0.01f, 0.02f, -0.03f}},
        {180, Orientation::LandscapeRight, &t.lr, {0.01f, -0.02f, -0.03f}},
        {270, Orientation::Portrait, &t.p, {0.02f, 0.01f, -0.03f}},
        {90, Orientation::PortraitUpsideDown, &t.pud, {-0.02f, -0.01f, -0.03f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenAngle);
        // The flags are 0 and the phone counts as not held landscape right, so the screen angle
        // alone can lead to the expected orientation.
        auto choice = ReorientRelativeColorCamera::ChooseTransform(false, 0, false, c.screenAngle);
        EXPECT_EQ(choice.orientation, c.orientation);
        EXPECT_EQ(choice.angle, c.screenAngle);
        const Matrix4x4& m = *c.transform;
        EXPECT_EQ(m.MultiplyVector({0, 0, 1}), Vector3(0, 0, 1));
        EXPECT_EQ(m.MultiplyVector({0, 1, 0}), Vector3(0, 1, 0));
        auto pose = ReorientRelativeColorCamera::PoseOf(m, choice.angle);
        EXPECT_EQ(pose.position, c.position);
        EXPECT_LT(Quaternion::Angle(
                      pose.rotation,
                      Quaternion::AngleAxis(static_cast<float>(c.screenAngle), Vector3::forward())),
                  0.01f);
    }
}

TEST(ReorientRelativeColorCameraTest, ALookRotationTurnsForwardAndUpThenRolls) {
    // A colour camera turned a quarter about the depth camera's y axis.
    Transforms t = Compute(Calibration({0, 0, -1, 0, 1, 0, 1, 0, 0}, {0, 0, 0}));
    // Transposing R puts g = 1 at row 0, column 2, so forward becomes (1, 0, 0) while up stays (0,
    // 1, 0).
    const Vector3 forward = t.ll.MultiplyVector({0, 0, 1});
    auto pose = ReorientRelativeColorCamera::PoseOf(t.ll, 0);
    EXPECT_EQ(pose.rotation * Vector3::forward(), forward.normalized());
    EXPECT_EQ(pose.rotation * Vector3::up(), Vector3::up());
    // A forward that is not the parent's z makes the order of the factors visible: a roll about
    // the parent's z would carry (1, 0, 0) to (0, 1, 0), whereas the object's own roll keeps it
    // and takes right to the former up.
    auto rolled = ReorientRelativeColorCamera::PoseOf(t.ll, 90);
    EXPECT_EQ(rolled.rotation * Vector3::forward(), forward.normalized()) << "the roll keeps z";
    EXPECT_EQ(rolled.rotation * Vector3::right(), pose.rotation * Vector3::up());
}

TEST(ReorientRelativeColorCameraTest, BeforeAnyCalibrationOnlyTheRollApplies) {
    // A zero matrix gives a zero forward and a zero up, so the look rotation drops out and 270
    // degrees of roll remain.
    auto pose = ReorientRelativeColorCamera::PoseOf(Matrix4x4::zero(), 270);
    EXPECT_EQ(pose.position, Vector3::zero());
    EXPECT_LT(Quaternion::Angle(pose.rotation, Quaternion::AngleAxis(270, Vector3::forward())),
              0.01f);
}

TEST(ReorientRelativeColorCameraTest, ChoiceOfTransformAndRoll) {
    constexpr int kLL = 4, kLR = 8, kPortrait = 1;
    struct Case {
        const char* name;
        bool xr;
        int enabled;
        bool deviceLandscapeRight;
        int screenAngle;
        Orientation orientation;
        int angle;
    };
    // Inputs that should be ignored are set to values that would change the result if they were
    // used: XR rows carry screen angles such as 270, and the first row without XR has the
    // landscape-right flag and a phone held that way, yet expects landscape left.
    const Case cases[] = {
        {"XR, both landscapes, held right", true, kLL | kLR, true, 270, Orientation::LandscapeRight,
         180},
        {"XR, both landscapes, held otherwise", true, kLL | kLR, false, 270,
         Orientation::LandscapeLeft, 0},
        {"XR, only landscape right", true, kLR, false, 0, Orientation::LandscapeRight, 180},
        {"XR, only portrait", true, kPortrait, true, 270, Orientation::LandscapeLeft, 0},
        {"XR, nothing enabled", true, 0, true, 90, Orientation::LandscapeLeft, 0},
        {"screen landscape left", false, kLR, true, 0, Orientation::LandscapeLeft, 0},
        {"screen portrait upside down", false, 0, false, 90, Orientation::PortraitUpsideDown, 90},
        {"screen landscape right", false, 0, false, 180, Orientation::LandscapeRight, 180},
        {"screen portrait", false, 0, false, 270, Orientation::Portrait, 270},
        {"another angle keeps landscape left and its roll", false, 0, false, 45,
         Orientation::LandscapeLeft, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto choice = ReorientRelativeColorCamera::ChooseTransform(
            c.xr, c.enabled, c.deviceLandscapeRight, c.screenAngle);
        EXPECT_EQ(choice.orientation, c.orientation);
        EXPECT_EQ(choice.angle, c.angle);
    }
}

}  // namespace
}  // namespace Vantrix::V0::Tof

namespace Vantrix::V0::Tof {
namespace {

class ReorientSceneTest : public Testing::ViewerPhone {
protected:
    ReorientRelativeColorCamera* MakeReorient() {
        auto* depthFrame = Engine::GameObject::Create("Depth Camera");
        // The depth camera's object is the parent, so the local pose compared in the tests is
        // relative to it.
        auto* go = Engine::GameObject::Create("Colour Camera", &depthFrame->transform());
        return go->AddComponent<ReorientRelativeColorCamera>();
    }
    VantrixTofManager* MakeTof() {
        return Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
    }
    static std::shared_ptr<CalibrationSettingsProperty> Shifted() {
        return std::make_shared<CalibrationSettingsProperty>(
            Calibration({1, 0, 0, 0, 1, 0, 0, 0, 1}, {10, 20, 30}));
    }
    // Euler angles come back in degrees from 0 up to 360, so a portrait roll reads 270, not -90.
    static float Roll(const Engine::Transform& t) { return t.localRotation().eulerAngles().z; }
};

TEST_F(ReorientSceneTest, FollowsTheCalibrationAndTheScreen) {
    player.Step();
    ASSERT_EQ(core->GetScreenOrientation(), 270) << "the phone's screen is portrait";
    VantrixTofManager* tof = MakeTof();
    // This step has to come before StartStream: the calibration loaded here is announced while the
    // component is not yet listening, which leaves its matrices zero for the next checks.
    player.Step();  // the manager's start loads a calibration of its own
    ReorientRelativeColorCamera* r = MakeReorient();
    r->StartStream();
    EXPECT_TRUE(console.Contains("ReorientRelativeColorCamera is started!"));
    EXPECT_EQ(r->transform().localPosition(), Vector3::zero()) << "no calibration yet";
    EXPECT_NEAR(Roll(r->transform()), 270, 0.01f) << "only the roll";

    // Raises the event by hand, with no depth stream involved. At 270 degrees the portrait matrix
    // applies, turning (10, 20, 30) mm into (0.02, 0.01, -0.03) m.
    tof->CalibrationSettingsLoaded(Shifted());
    EXPECT_EQ(r->transform().localPosition(), Vector3(0.02f, 0.01f, -0.03f));
    EXPECT_NEAR(Roll(r->transform()), 270, 0.01f);

    // Only the screen turns here; the new position comes from the landscape-left matrix stored by
    // the earlier calibration.
    TurnScreen(Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(r->transform().localPosition(), Vector3(-0.01f, 0.02f, -0.03f));
    // Compared as an angle between rotations, because a roll slightly below 0 would read as nearly
    // 360.
    EXPECT_LT(Quaternion::Angle(r->transform().localRotation(), Quaternion::identity()), 0.01f);

    r->CloseStream();
    EXPECT_TRUE(console.Contains("ReorientRelativeColorCamera is close!"));
    // Both events are raised after closing. A handler still subscribed to either would move the
    // object to the portrait position (0.02, 0.01, -0.03).
    TurnScreen(Engine::ScreenOrientation::Portrait);
    tof->CalibrationSettingsLoaded(Shifted());
    EXPECT_EQ(r->transform().localPosition(), Vector3(-0.01f, 0.02f, -0.03f)) << "keeps its pose";
}

TEST_F(ReorientSceneTest, WaitInitStartsOnceAToFManagerExistsAndNothingWithoutOne) {
    ReorientRelativeColorCamera* r = MakeReorient();
    // No ToF manager exists yet, so both calls return before subscribing or logging.
    r->StartStream();
    r->CloseStream();
    r->Init();
    player.RunFrames(3);
    // The text is the common start of the started and the close message, so this rules out both.
    EXPECT_FALSE(console.Contains("ReorientRelativeColorCamera is"));
    MakeTof();
    // One frame is enough for the waiting routine to see the new manager, and it ends after its
    // single StartStream.
    player.Step();
    EXPECT_EQ(console.Count("ReorientRelativeColorCamera is started!"), 1u);
}

// The screen event is class-wide: a component destroyed after the ToF manager (whose absence
// makes CloseStream do nothing) must not stay subscribed to it.
TEST_F(ReorientSceneTest, ADestroyedComponentLeavesTheScreenEventAlone) {
    // Other objects may listen to this class-wide event too, so the test compares against the
    // count at the start instead of zero.
    const std::size_t listeners = VantrixManager::OnScreenOrientationUpdated.Count();
    VantrixTofManager* tof = MakeTof();
    ReorientRelativeColorCamera* r = MakeReorient();
    r->StartStream();
    // A second start adds a second handler, which a single CloseStream could not undo even with
    // the manager present.
    r->StartStream();
    EXPECT_EQ(VantrixManager::OnScreenOrientationUpdated.Count(), listeners + 2);
    // The order matters: with the manager gone first, CloseStream returns early inside OnDestroy
    // and both handlers are left to its loop.
    Engine::Object::DestroyImmediate(&tof->gameObject());
    Engine::Object::DestroyImmediate(&r->gameObject());
    EXPECT_EQ(VantrixManager::OnScreenOrientationUpdated.Count(), listeners);
    player.Step();  // memory of the destroyed objects is released
    // A handler left behind would now be called on freed memory; the core manager still has to
    // follow the turn and report angle 0.
    TurnScreen(Engine::ScreenOrientation::LandscapeLeft);  // announced to whoever listens
    EXPECT_EQ(core->GetScreenOrientation(), 0);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
