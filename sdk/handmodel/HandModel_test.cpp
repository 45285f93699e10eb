/*
 * Checks the skeleton display by the draws it issues, not by pixels. A subclass keeps the part of
 * the engine's immediate draw list that its last DrawHandModel call added, and the fixture
 * supplies meshes and materials. A test feeds points through OnHandsCalculated, steps the player
 * one frame, then reads the kept draws, in which the joints come before the bones.
 */
#include "sdk/handmodel/HandModel.h"

#include <gtest/gtest.h>

#include "engine/render/ImmediateDraws.h"
#include "engine/render/PrimitiveMeshes.h"
#include "sdk/handmodel/HandBones.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::ImmediateDraw;
using Engine::Matrix4x4;
using Engine::Vector3;
using kvar::device::HandSide;

// A skeleton display that keeps the draws it issued in its last frame.
class KeepingHandModel : public HandModel {
public:
    std::vector<ImmediateDraw> draws;

protected:
    void DrawHandModel() override {
        // The list may already hold other draws, so only the entries past this size belong to the
        // call below.
        const std::size_t before = Engine::ImmediateDraws::Current().size();
        HandModel::DrawHandModel();
        const auto& all = Engine::ImmediateDraws::Current();
        draws.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
};

class HandModelTest : public Testing::HandRigTest {
protected:
    void TearDown() override {
        // The mode is static and outlives the component; without this reset, a mode set by one
        // test would carry over into the next.
        HandModel::SetRecogMode(RecogMode::OneHandHoldSmapho);
        HandRigTest::TearDown();
    }
    KeepingHandModel* Make() {
        auto* m = Engine::GameObject::Create("Hand")->AddComponent<KeepingHandModel>();
        m->jointMesh = Engine::PrimitiveMeshes::Sphere();
        m->boneMesh = Engine::PrimitiveMeshes::Capsule();
        m->jointMaterial = Solid(Engine::Color::blue());
        m->boneMaterial = Solid(Engine::Color::white());
        return m;
    }
};

TEST_F(HandModelTest, OneDrawPerSeenJointAndBoneOfTheMode) {
    KeepingHandModel* m = Make();
    struct Case {
        const char* what;
        RecogMode mode;
        HandStatus status;
        int unseen;  // a point put at depth 0, or -1
        std::size_t draws;
    };
    // Counts are joints plus bones: 19 + 15 = 34 and 19 + 19 = 38. Tip leaves two joints and one
    // bone. Losing point 6 takes one joint and one bone, 34 - 2 = 32, while losing point 13 drops
    // the whole hand.
    const Case cases[] = {
        {"face to face: 19 joints, 15 bones", RecogMode::Face2Face, HandStatus::RightHand, -1, 34},
        {"knuckle mode: 19 joints, 19 bones", RecogMode::HeadMountWithKnuckle, HandStatus::RightHand, -1, 38},
        {"tip: the index finger only", RecogMode::OneHandHoldSmapho, HandStatus::Tip, -1, 3},
        {"hand centre unseen: nothing", RecogMode::OneHandHoldSmapho, HandStatus::RightHand, 13, 0},
        {"index tip unseen: its joint and bone go", RecogMode::OneHandHoldSmapho, HandStatus::RightHand, 6, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandModel::SetRecogMode(c.mode);
        auto points = std::make_shared<std::vector<Vector3>>(*Points(kOpen, HandSide::Right, {0, 0, 0.4f}));
        if (c.unseen >= 0) (*points)[static_cast<std::size_t>(c.unseen)].z = 0;
        m->OnHandsCalculated(points, c.status);
        player.Step();
        EXPECT_EQ(m->draws.size(), c.draws);
    }
    EXPECT_EQ(HandBones::For(RecogMode::HeadMountWithKnuckle).size(), 19u);
    EXPECT_EQ(HandBones::For(RecogMode::Face2Face).size(), 15u);
}

TEST_F(HandModelTest, AScaledNodeEnlargesTheHandAboutTheWrist) {
    KeepingHandModel* m = Make();
    m->gameObject().layer(7);
    m->transform().position({0.1f, 0, 0});
    m->transform().localScale({2, 2, 2});
    const HandCalc::PointArray points = Points(kOpen, HandSide::Right, {0, 0, 0.4f});
    m->OnHandsCalculated(points, HandStatus::RightHand);
    player.Step();
    ASSERT_EQ(m->draws.size(), 34u);
    const Vector3 wrist = ((*points)[11] + (*points)[12]) / 2.0f;
    // The node maps p to s * (p - offset) + position. For the wrist w to stay put, s * (w -
    // offset) must equal w, so offset = w * (1 - 1/s), which is half of w for s = 2.
    const Vector3 offset = wrist * 0.5f;
    EXPECT_LT(Vector3::Distance(m->scaleOffset, offset), 1e-6f);
    const Matrix4x4 node = m->transform().localToWorldMatrix();
    // The wrist's middle stays where the unscaled node would show it.
    EXPECT_LT(Vector3::Distance(node.MultiplyPoint3x4(wrist - offset), wrist + Vector3(0.1f, 0, 0)), 1e-5f);
    // Joint 4 (the middle fingertip): a sphere of twice the radius, scaled with the node.
    const ImmediateDraw& joint = m->draws[4];
    EXPECT_EQ(joint.layer, 7);
    EXPECT_LT(Vector3::Distance(joint.matrix.MultiplyPoint3x4(Vector3::zero()),
                                node.MultiplyPoint3x4((*points)[4] - offset)), 1e-5f);
    // The sphere is scaled by its diameter, 2 * 0.008 = 0.016, and the node doubles that to 0.032.
    EXPECT_NEAR(joint.matrix.MultiplyVector({1, 0, 0}).magnitude(), 2 * 2 * m->jointRadius, 1e-6f);
    // Bone 3 (index tip to joint): the cylinder's ends on the two points.
    const ImmediateDraw& bone = m->draws[19 + 3];
    const Vector3 a = node.MultiplyPoint3x4((*points)[6] - offset), b = node.MultiplyPoint3x4((*points)[7] - offset);
    // The mesh runs from y = -1 to y = 1, so its lower end must land on point 6 and its upper end
    // on point 7.
    EXPECT_LT(Vector3::Distance(bone.matrix.MultiplyPoint3x4({0, -1, 0}), a), 1e-5f);
    EXPECT_LT(Vector3::Distance(bone.matrix.MultiplyPoint3x4({0, 1, 0}), b), 1e-5f);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
