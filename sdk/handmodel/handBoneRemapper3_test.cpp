/*
 * Checks the rig's posing at three levels: the short finger correction as plain arithmetic, the
 * per-frame smoothing of a single bone, and the whole rig against simulated hand points. The rig
 * cases instantiate the packaged template, feed it points through OnHandsCalculated and step the
 * player so the model draws. They then compare bone transforms with the tracked points or with
 * targets read from the component's public state. The last case covers the timing of settings
 * reads and the centre-only mode.
 */
#include "sdk/handmodel/handBoneRemapper3.h"

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/scene/Template.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using kvar::device::HandSide;
using R = handBoneRemapper3;

class HandBoneRemapperTest : public Testing::HandRigTest {
protected:
    // Returns a component owned by its instantiated game object, so a test that makes several rigs
    // destroys each one before the next. The process level is set by hand to select the finger
    // bending branch.
    R* Make(HandStatus hand) {
        auto rig = Engine::Template::Load("Prefabs/HandRig");
        EXPECT_TRUE(rig) << console.Text();
        Engine::GameObject* go = rig->Instantiate();
        auto* r = go->GetComponent<R>();
        r->LRHand(hand);
        r->currentRecognizeConfig->processLevel = ProcessLevel::HandPoints;
        return r;
    }
    // Goes through the world matrix and not the rotation, so that a mirrored armature's negative
    // scale shows in the direction.
    static Vector3 Along(const Engine::Transform& t) {
        return t.localToWorldMatrix().MultiplyVector(Vector3::up()).normalized();
    }
};

TEST(HandBoneRemapper, AShortFingersComputedRootMovesAwayFromItsAnchor) {
    struct Case {
        const char* what;
        float jointDistance;  // |P - R|
        float moved;          // along the anchor's direction
    };
    // The correction is twice the shortfall: 0.04 - 0.01 = 0.03 moves the root 0.06, and a
    // distance of 0 moves it 0.08. At exactly 0.04 the shortfall is not above zero, so nothing
    // moves.
    const Case cases[] = {
        {"0.01 m short of 0.04: moved 0.06", 0.01f, 0.06f},
        {"at the length: unchanged", 0.04f, 0.0f},
        {"longer: unchanged", 0.05f, 0.0f},
        {"on the root: moved twice the length", 0.0f, 0.08f},
    };
    const Vector3 anchor(-0.026f, 0, 0.4f), root(-0.02f, 0.08f, 0.4f);
    const Vector3 away = (root - anchor).normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The joint's direction from the root has no influence, only its distance, so any axis
        // would do here.
        const Vector3 joint = root + Vector3(0, 0, -1) * c.jointDistance;
        const Vector3 fixed = R::FixShortFinger(root, joint, anchor, 0.04f);
        EXPECT_LT(Vector3::Distance(fixed, root + away * c.moved), 1e-6f);
    }
}

TEST_F(HandBoneRemapperTest, BonesMoveTheLowPassFractionTowardTheirTargetsEachFrame) {
    // 1 must land on the target at once and 0 must never leave the rest pose; 0.35 lies between
    // them.
    for (const float factor : {0.35f, 1.0f, 0.0f}) {
        SCOPED_TRACE(factor);
        R* r = Make(HandStatus::RightHand);
        r->lowpassFactor = factor;
        r->OnHandsCalculated(Points(kFist, HandSide::Right, {0, 0, 0.4f}), HandStatus::RightHand);
        Engine::Transform& bone = *r->modelJoints[R::Index1];
        Quaternion expected = bone.localRotation();
        for (int frame = 0; frame < 3; ++frame) {
            player.Step();
            // Read after the step, so this is the target that the frame just drawn moved toward.
            // The expected rotation is carried from frame to frame to catch drift in the
            // smoothing.
            const Quaternion target = r->remapTarget_rot[R::Index1];
            expected = Quaternion::Lerp(expected, target, factor);
            EXPECT_LT(Quaternion::Angle(bone.localRotation(), expected), 0.05f) << frame;
            if (factor == 0.0f) EXPECT_LT(Quaternion::Angle(bone.localRotation(), r->initRotation[R::Index1]), 0.05f);
        }
        // The fist bends the finger well away from the open rig.
        if (factor > 0) EXPECT_GT(Quaternion::Angle(bone.localRotation(), r->initRotation[R::Index1]), 30.0f);
        Engine::Object::DestroyImmediate(&r->gameObject());
    }
}

TEST_F(HandBoneRemapperTest, TheRigFollowsTheTrackedPointsOfEitherHand) {
    // The rig is the open right hand of scale 1: posed, its knuckle and fingertip bones land on
    // the tracked points, the left hand through its mirrored armature as well.
    struct Case {
        HandStatus hand;
        HandSide side;
        std::array<double, kvar::device::kHandShapeCount> shape;
    };
    const Case cases[] = {{HandStatus::RightHand, HandSide::Right, kOpen},
                          {HandStatus::RightHand, HandSide::Right, kFist},
                          {HandStatus::LeftHand, HandSide::Left, kOpen},
                          {HandStatus::LeftHand, HandSide::Left, kFist}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand == HandStatus::RightHand ? "right " : "left ") +
                     (c.shape[0] > 0 ? "open" : "fist"));
        R* r = Make(c.hand);
        r->lowpassFactor = 1;
        const HandCalc::PointArray points = Points(c.shape, c.side, {0.02f, -0.05f, 0.4f}, {0.2f, 1, 0}, {0, 0, -1});
        r->OnHandsCalculated(points, c.hand);
        // Three frames are needed even at factor 1: Thumb3 depends on Thumb2, which depends on
        // Thumb0, and each target uses the parent's rotation from the frame before.
        player.RunFrames(3);
        EXPECT_EQ(r->Armature()->localScale().z, c.hand == HandStatus::LeftHand ? -1.0f : 1.0f);
        struct Finger {
            int j1;
            int joint;  // HandPointIndex of the finger's joint
        };
        for (const Finger f : {Finger{R::Pinky1, 1}, Finger{R::Ring1, 3}, Finger{R::Mid1, 5}, Finger{R::Index1, 7}}) {
            // Slots 15 to 18 are read from the component because BendFingers replaced the tracked
            // finger roots there with computed ones. The joint, by contrast, comes from the
            // original points.
            const Vector3 root = r->JointPos[static_cast<std::size_t>(f.j1 == R::Pinky1 ? 15 : f.j1 == R::Ring1 ? 16 : f.j1 == R::Mid1 ? 17 : 18)];
            const Vector3 joint = (*points)[static_cast<std::size_t>(f.joint)];
            // The first finger bone points from the computed root at the tracked joint.
            EXPECT_GT(Vector3::Dot(Along(*r->modelJoints[f.j1]), (joint - root).normalized()), 0.995f) << f.j1;
            // The next bone starts where this one ends, so its position shows whether the bone's
            // length fits as well as its direction; 12 mm of difference is accepted.
            EXPECT_LT(Vector3::Distance(r->modelJoints[f.j1 + 1]->position(), joint), 0.012f) << f.j1;
        }
        EXPECT_LT(Vector3::Distance(r->modelJoints[R::ThumbEnd]->position(), (*points)[8]), 0.01f);
        Engine::Object::DestroyImmediate(&r->gameObject());
    }
}

TEST_F(HandBoneRemapperTest, SettingsAreReadAfterTheWholeIntervalAndCentreOnlyFollowsTheCentre) {
    R* r = Make(HandStatus::RightHand);
    r->OnHandsCalculated(Points(kOpen, HandSide::Right, {0, 0, 0.4f}), HandStatus::RightHand);
    player.Step();
    // 1.05 s since the last read is more than 100 ms: read (its part below a second is not
    // what counts); 50 ms is not.
    r->prevRecognizeConfigUpdated = Engine::Time::unscaledTimeAsDouble() - 1.05;
    player.Step();
    // The stamp is the sign of an attempted read: it moves to the current time even when there is
    // no manager to read from.
    EXPECT_DOUBLE_EQ(r->prevRecognizeConfigUpdated, Engine::Time::unscaledTimeAsDouble());
    // The coming step advances the clock by one frameStep, so subtracting 0.05 from that future
    // time leaves exactly 50 ms elapsed when the interval is tested.
    const double shortly = Engine::Time::unscaledTimeAsDouble() + Engine::Time::frameStep() - 0.05;
    r->prevRecognizeConfigUpdated = shortly;
    player.Step();
    EXPECT_DOUBLE_EQ(r->prevRecognizeConfigUpdated, shortly);

    // Without a hand manager the settings stay those last set: the centre only.
    r->currentRecognizeConfig->processLevel = ProcessLevel::HandCenterOnly;
    const HandCalc::PointArray moved = Points(kOpen, HandSide::Right, {0.05f, 0.02f, 0.45f});
    r->OnHandsCalculated(moved, HandStatus::RightHand);
    player.Step();
    // Slot 13 is the hand centre, which the root has to reach in a single step because this mode
    // applies no smoothing.
    EXPECT_LT(Vector3::Distance(r->HandRoot->position(), (*moved)[13]), 1e-5f);
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

}  // namespace
}  // namespace Vantrix::V0::Hand
