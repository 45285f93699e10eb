#include "sdk/handmodel/AbstractHandModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/render/ImmediateDraws.h"
#include "engine/render/PrimitiveMeshes.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Vector3;
using kvar::device::HandSide;

// A skeleton display that notes what it drew in each frame.
class NotingHandModel : public HandModel {
public:
    std::size_t draws = 0;

protected:
    void DrawHandModel() override {
        const std::size_t before = Engine::ImmediateDraws::Current().size();
        HandModel::DrawHandModel();
        draws = Engine::ImmediateDraws::Current().size() - before;
    }
};

class AbstractHandModelTest : public Testing::HandRigTest {
protected:
    NotingHandModel* Make(HandStatus hand = HandStatus::RightHand) {
        auto* m = Engine::GameObject::Create("Hand")->AddComponent<NotingHandModel>();
        m->LRHand(hand);
        m->jointMesh = Engine::PrimitiveMeshes::Sphere();
        m->boneMesh = Engine::PrimitiveMeshes::Capsule();
        m->jointMaterial = m->boneMaterial = Solid(Engine::Color::white());
        return m;
    }
    static HandCalc::PointArray Flat(std::size_t n, float z) {
        return std::make_shared<std::vector<Vector3>>(n, Vector3(0.01f, 0.02f, z));
    }
};

TEST_F(AbstractHandModelTest, DetectionFollowsTheStatusThePointsAndAutoMode) {
    NotingHandModel* m = Make();
    // The right hand's points unseen under the status LeftHand: detected (the status names a
    // hand), yet nothing drawn, the hand centre being unseen.
    HandCalc::OnRightHandPointsCalculated(Flat(19, 0), HandStatus::LeftHand);
    player.Step();
    EXPECT_TRUE(m->IsHandDetected());
    EXPECT_EQ(m->draws, 0u);
    // A frame without points: NoHand, the old points kept.
    HandCalc::OnRightHandPointsCalculated(nullptr, HandStatus::NoHand);
    player.Step();
    EXPECT_FALSE(m->IsHandDetected());
    EXPECT_EQ(m->handStatus, HandStatus::NoHand);
    EXPECT_EQ(m->HandPoints().size(), 19u);
    // Only the hand's own event counts.
    HandCalc::OnLeftHandPointsCalculated(Flat(19, 0.4f), HandStatus::LeftHand);
    player.Step();
    EXPECT_FALSE(m->IsHandDetected());

    struct Case {
        std::size_t points;
        bool detected;
    };
    for (const Case c : {Case{10, false}, Case{11, true}, Case{25, true}}) {
        SCOPED_TRACE(c.points);
        m->autoMode = true;
        m->autoPoints = std::vector<Vector3>(c.points, Vector3(0, 0, 0.3f));
        player.Step();
        EXPECT_EQ(m->IsHandDetected(), c.detected);
        EXPECT_EQ(m->handStatus, c.detected ? HandStatus::RightHand : HandStatus::NoHand);
    }
    EXPECT_EQ(m->HandPoints().size(), 19u);  // 25 cut to 19
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(AbstractHandModelTest, WorldPointsAreTheNodesTransformOfThePoints) {
    NotingHandModel* m = Make();
    EXPECT_EQ(m->WorldHandPoints(), nullptr);
    m->transform().position({1, 2, 3});
    m->transform().localScale({2, 2, 2});
    std::vector<Vector3> points(25);
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = {0.01f * i, 0, 0.5f};
    m->HandPoints(points);
    const std::vector<Vector3>* world = m->WorldHandPoints();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->size(), 19u);
    EXPECT_NEAR((*world)[18].x, 1 + 2 * 0.18f, 1e-5f);
    EXPECT_NEAR((*world)[18].z, 3 + 2 * 0.5f, 1e-5f);
    EXPECT_FALSE(m->isNewHandPoints);
}

TEST_F(AbstractHandModelTest, LeftOrRightSubscribesToThatHandsEventOnly) {
    NotingHandModel* m = Make(HandStatus::LeftHand);
    HandCalc::OnRightHandPointsCalculated(Flat(19, 0.4f), HandStatus::RightHand);
    player.Step();
    EXPECT_FALSE(m->IsHandDetected());
    HandCalc::OnLeftHandPointsCalculated(Flat(19, 0.4f), HandStatus::LeftHand);
    player.Step();
    EXPECT_TRUE(m->IsHandDetected());
    m->LRHand(HandStatus::RightHand);
    HandCalc::OnLeftHandPointsCalculated(nullptr, HandStatus::NoHand);
    player.Step();
    EXPECT_TRUE(m->IsHandDetected());  // the left hand's loss no longer reaches it
    m->enabled(false);
    EXPECT_EQ(HandCalc::OnRightHandPointsCalculated.Count(), 0u);
}

// Points arrive on another thread while the main thread draws from them every frame, and the
// component goes away while they still arrive: each frame sees one whole array.
TEST_F(AbstractHandModelTest, PointsFromTheFrameworkThreadAreTakenWhole) {
    NotingHandModel* m = Make();
    std::atomic<bool> stop{false};
    std::thread framework([&] {
        for (int k = 1; !stop.load(); ++k) {
            if (k % 7 == 0) {
                HandCalc::OnRightHandPointsCalculated(nullptr, HandStatus::NoHand);
                continue;
            }
            // Arrays of every length, each point the same: a torn array would mix values.
            auto points = std::make_shared<std::vector<Vector3>>(static_cast<std::size_t>(k % 19 + 1),
                                                                 Vector3(0.001f * (k % 100), 0, 0.4f));
            HandCalc::OnRightHandPointsCalculated(points, HandStatus::RightHand);
        }
    });
    for (int frame = 0; frame < 200; ++frame) {
        player.Step();
        if (!m) continue;
        const std::vector<Vector3>& points = m->HandPoints();
        for (const Vector3& p : points) ASSERT_EQ(p.x, points.front().x);
        const std::vector<Vector3>* world = m->WorldHandPoints();
        if (world) ASSERT_EQ(world->size(), points.size());
        if (frame == 150) {
            Engine::Object::Destroy(&m->gameObject());
            m = nullptr;
        }
    }
    stop = true;
    framework.join();
    EXPECT_EQ(HandCalc::OnRightHandPointsCalculated.Count(), 0u);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
