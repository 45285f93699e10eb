#include "sdk/handmodel/HandCollider.h"

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Collider;
using Engine::Vector3;
using kvar::device::HandSide;

class HandColliderTest : public Testing::HandRigTest {
protected:
    void TearDown() override {
        HandCollider::SetRecogMode(RecogMode::OneHandHoldSmapho);
        HandRigTest::TearDown();
    }
    // A hand collider with a sphere for the joints and a capsule one unit long along y for the
    // bones, the masters kept inactive.
    HandCollider* Make() {
        Engine::GameObject* masters = Engine::GameObject::Create("Masters");
        auto* sphere = Engine::GameObject::Create("Joint", &masters->transform())->AddComponent<Engine::SphereCollider>();
        sphere->radius(0.008f);
        auto* capsule = Engine::GameObject::Create("Bone", &masters->transform())->AddComponent<Engine::CapsuleCollider>();
        capsule->radius(0.004f);
        capsule->height(1.0f);
        capsule->gameObject().transform().localScale({1.5f, 1, 1.5f});
        masters->SetActive(false);
        auto* c = Engine::GameObject::Create("HandCollider")->AddComponent<HandCollider>();
        c->JointColliderMaster = sphere;
        c->BoneColliderMaster = capsule;
        return c;
    }
    static std::vector<int> Enabled(const std::vector<Engine::Ref<Collider>>& colliders) {
        std::vector<int> on;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i] && colliders[i]->enabled()) on.push_back(static_cast<int>(i));
        return on;
    }
    static std::vector<int> All(int n) {
        std::vector<int> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
        return v;
    }
};

TEST_F(HandColliderTest, CollidersFollowTheJointsAndRaysHitThem) {
    HandCollider* c = Make();
    HandCalc::PointArray points = Points(kPointing, HandSide::Right, {0, -0.05f, 0.4f});
    c->OnHandsCalculated(points, HandStatus::RightHand);
    player.Step();
    ASSERT_EQ(c->jointColliders().size(), 19u);
    ASSERT_EQ(c->boneColliders().size(), 19u);
    EXPECT_EQ(Enabled(c->jointColliders()), All(19));
    EXPECT_EQ(Enabled(c->boneColliders()), All(15));
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_LT(Vector3::Distance(c->jointColliders()[i]->transform().position(), (*points)[i]), 1e-6f) << i;
    // Bone 3 runs from the index tip to its joint: centred between them, its y along them.
    const Engine::Transform& bone = c->boneColliders()[3]->transform();
    const Vector3 tip = (*points)[6], joint = (*points)[7];
    EXPECT_LT(Vector3::Distance(bone.position(), (tip + joint) / 2.0f), 1e-6f);
    EXPECT_NEAR(bone.localScale().y, Vector3::Distance(tip, joint), 1e-6f);
    EXPECT_NEAR(bone.localScale().x, 1.5f, 1e-6f);
    EXPECT_GT(Vector3::Dot(bone.up(), (joint - tip).normalized()), 0.9999f);

    // A ray from the camera at the fingertip hits the hand there; moved, the hand is hit at its
    // new place and no longer at the old one.
    Engine::Physics::SyncTransforms();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(Vector3::zero(), tip.normalized(), hit, 2.0f));
    EXPECT_LT(Vector3::Distance(hit.point, tip), 0.012f);
    auto moved = std::make_shared<std::vector<Vector3>>(*points);
    for (Vector3& p : *moved) p += Vector3(0.1f, 0, 0);
    c->OnHandsCalculated(moved, HandStatus::RightHand);
    player.Step();
    Engine::Physics::SyncTransforms();
    EXPECT_FALSE(Engine::Physics::Raycast(Vector3::zero(), tip.normalized(), hit, 2.0f));
    ASSERT_TRUE(Engine::Physics::Raycast(Vector3::zero(), (tip + Vector3(0.1f, 0, 0)).normalized(), hit, 2.0f));
    EXPECT_LT(Vector3::Distance(hit.point, tip + Vector3(0.1f, 0, 0)), 0.012f);
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(HandColliderTest, CollidersAreOnExactlyWhileTheirPointsAreSeen) {
    HandCollider* c = Make();
    const HandCalc::PointArray points = Points(kOpen, HandSide::Right, {0, 0, 0.4f});
    c->OnHandsCalculated(points, HandStatus::RightHand);
    player.Step();
    // Lost for one frame: all 38 off, back on with the next frame that sees them.
    c->OnHandsCalculated(nullptr, HandStatus::NoHand);
    player.Step();
    EXPECT_TRUE(Enabled(c->jointColliders()).empty());
    EXPECT_TRUE(Enabled(c->boneColliders()).empty());
    c->OnHandsCalculated(points, HandStatus::RightHand);
    player.Step();
    EXPECT_EQ(Enabled(c->jointColliders()).size(), 19u);
    // Tip: the index finger's joints and bone slot 0 only (not slot 3, its slot in a full hand).
    c->OnHandsCalculated(points, HandStatus::Tip);
    player.Step();
    EXPECT_EQ(Enabled(c->jointColliders()), (std::vector<int>{6, 7}));
    EXPECT_EQ(Enabled(c->boneColliders()), (std::vector<int>{0}));
    // Knuckle mode uses all 19 bone slots; back in the normal mode 15 to 18 go off.
    HandCollider::SetRecogMode(RecogMode::OneHandHoldSmaphoWithKnuckle);
    c->OnHandsCalculated(points, HandStatus::RightHand);
    player.Step();
    EXPECT_EQ(Enabled(c->boneColliders()), All(19));
    HandCollider::SetRecogMode(RecogMode::HeadMount);
    player.Step();
    EXPECT_EQ(Enabled(c->boneColliders()), All(15));
    // Disabled, every collider goes off.
    c->enabled(false);
    EXPECT_TRUE(Enabled(c->jointColliders()).empty());
    EXPECT_TRUE(Enabled(c->boneColliders()).empty());
}

TEST_F(HandColliderTest, ABoneOfNoLengthTurnsOntoTheForwardAxis) {
    HandCollider* c = Make();
    player.Step();
    const Vector3 p(0.01f, 0.02f, 0.3f);
    c->DrawBone(5, p, p);
    const Engine::Transform& bone = c->boneColliders()[5]->transform();
    EXPECT_NEAR(bone.localScale().x, 1.5f, 1e-6f);
    EXPECT_NEAR(bone.localScale().y, 0.0f, 1e-6f);
    EXPECT_NEAR(bone.localScale().z, 1.5f, 1e-6f);
    EXPECT_GT(Vector3::Dot(bone.localRotation() * Vector3::up(), Vector3::forward()), 0.9999f);
    // A slot that does not exist is ignored.
    c->DrawBone(19, p, p);
    c->DrawJoint(-1, p);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
