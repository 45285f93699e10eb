/*
 * Drives a PlaneGenerator through a simulated plane world and checks what it spawns, which taps it
 * reports and which planes its probes find. The fixture adds a generator to a fresh object and
 * records each click, while the tests advance engine frames and then compare the visualisers,
 * anchors and console text. Choosing a kind comes before running frames in most cases, because an
 * idle generator neither spawns nor handles taps. State that outlives one test, such as the
 * class-wide click event and the frame rate, is put back by the code that changes it.
 */
#include "sdk/dadorira/PlaneGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "sdk/dadorira/testing/PlaneWorldFixture.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARAnchor;
using Platform::DaDorira::ARPlane;
using Platform::DaDorira::ARPlaneSemanticLabel;
using Platform::DaDorira::ARPlaneType;
using Platform::DaDorira::ARTrackable;
using Platform::DaDorira::TrackingState;

TEST(PlaneGeneratorKindsTest, CheckStatusAcceptsTheTypesEachKindNames) {
    using F = PlaneFacing;
    const F kinds[] = {F::HORIZONTAL_UPWARD_FACING, F::HORIZONTAL_DOWNWARD_FACING, F::VERTICAL_FACING, F::UNKNOWN_FACING,
                       F::VERTICAL_And_UPWARD_HORIZONTAL, F::Unlimited, F::None};
    // Rows: plane types up, down, vertical, unknown; columns: the kinds above.
    const bool accepts[4][7] = {{true, false, false, false, true, true, false},
                                {false, true, false, false, false, true, false},
                                {false, false, true, false, true, true, false},
                                {false, false, false, false, false, false, false}};
    // The row number is cast straight to ARPlaneType, so the table relies on the enumerators
    // running 0 to 3 in the row order given above.
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(std::string(PlaneFacingName(kinds[k])) + " type " + std::to_string(t));
            EXPECT_EQ(PlaneGenerator::CheckStatus(static_cast<ARPlaneType>(t), kinds[k]), accepts[t][k]);
        }
}

// Supplies a generator and a record of its clicks. The click event is shared by the whole class,
// so it is emptied on both sides of a test: a handler left behind would point at a destroyed
// fixture.
class PlaneGeneratorTest : public Testing::PlaneWorldTest {
protected:
    void SetUp() override {
        PlaneWorldTest::SetUp();
        generator = Engine::GameObject::Create("Planes")->AddComponent<PlaneGenerator>();
        generator->PlaneRender = true;
        PlaneGenerator::OnClickARPlane.Clear();
        PlaneGenerator::OnClickARPlane.Add(PlaneGenerator::PlaneClickHandler(this, &PlaneGeneratorTest::Clicked));
    }
    void TearDown() override {
        // Cleared before the base class tears the world down, so no late tap can reach this
        // fixture.
        PlaneGenerator::OnClickARPlane.Clear();
        PlaneWorldTest::TearDown();
    }
    // Holding the shared pointers keeps each anchor readable after the generator has dropped it,
    // which the detaching checks depend on.
    void Clicked(std::shared_ptr<ARAnchor> anchor, std::shared_ptr<ARTrackable> plane) {
        clicks.emplace_back(std::move(anchor), std::move(plane));
    }
    // The planes of visualisers still alive; references to destroyed ones are skipped, so the
    // result can be shorter than PlaneCount().
    std::vector<std::shared_ptr<ARPlane>> Spawned() const {
        std::vector<std::shared_ptr<ARPlane>> out;
        for (const auto& v : generator->PlaneVisualisers())
            if (v) out.push_back(v->ThisPlane());
        return out;
    }

    PlaneGenerator* generator = nullptr;
    std::vector<std::pair<std::shared_ptr<ARAnchor>, std::shared_ptr<ARTrackable>>> clicks;
};

TEST_F(PlaneGeneratorTest, SpawnsOnlyNewPlanesOfTheWantedKind) {
    struct Case {
        PlaneFacing kind;
        bool horizontal, vertical;  // spawned kinds expected over the sweep
    };
    for (const Case& c : {Case{PlaneFacing::Unlimited, true, true}, Case{PlaneFacing::HORIZONTAL_UPWARD_FACING, true, false},
                          Case{PlaneFacing::VERTICAL_FACING, false, true},
                          Case{PlaneFacing::VERTICAL_And_UPWARD_HORIZONTAL, true, true},
                          Case{PlaneFacing::UNKNOWN_FACING, false, false}, Case{PlaneFacing::None, false, false}}) {
        SCOPED_TRACE(PlaneFacingName(c.kind));
        // Going idle first keeps the generator from spawning while the old objects are cleared and
        // the session restarts.
        generator->PrePlaneType(PlaneFacing::None);
        generator->ClearPlane(false);
        // A new session from the scenario's start: every plane is new again.
        const double start = Engine::Time::timeAsDouble();
        // The clock is shifted to read 0 at this moment: if engine time is 12 s now, the session
        // sees 0 s, and 1 s when engine time reaches 13 s.
        Platform::DaDorira::ARSession::SetClock([start] { return Engine::Time::timeAsDouble() - start; });
        DaDoriraSessionHandler::Instance()->RestartSession();
        // The count never goes back to zero between cases, so growth is measured against this
        // value.
        const int before = generator->PlaneCount();
        generator->PrePlaneType(c.kind);
        bool horizontal = false, vertical = false;
        for (int frame = 0; frame < 180; ++frame) {  // planes may be subsumed on the way: look each frame
            player.RunFrames(1);
            for (const auto& plane : Spawned()) {
                ASSERT_TRUE(plane);
                EXPECT_TRUE(PlaneGenerator::CheckStatus(plane->GetType(), c.kind));
                // Accumulated over all frames, so a plane that appears and later vanishes still
                // counts as seen.
                horizontal |= plane->GetType() == ARPlaneType::HORIZONTAL_UPWARD_FACING;
                vertical |= plane->GetType() == ARPlaneType::VERTICAL_FACING;
            }
        }
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
        // The counter has to agree with what was seen: it grows exactly for the kinds that accept
        // a type in this scenario.
        EXPECT_EQ(generator->PlaneCount() > before, c.horizontal || c.vertical);
    }
}

TEST_F(PlaneGeneratorTest, PlanesFoundBeforeTheKindWasSetAreNeverSpawned) {
    RunSeconds(1.0);  // idle (None): the floor and the table are found meanwhile
    const auto early = Platform::DaDorira::ARSession::GetAllTrackables<ARPlane>();
    ASSERT_FALSE(early.empty());
    // Spawning looks only at planes new in the current frame, so the ones found during the idle
    // second have missed their chance even though Unlimited would accept them.
    generator->PrePlaneType(PlaneFacing::Unlimited);
    RunSeconds(3.0);
    for (const auto& plane : Spawned())
        for (const auto& e : early) EXPECT_NE(plane, e);
}

// An app at 60 frames per second sees each 30 Hz camera frame twice: its new planes are still
// spawned once.
TEST_F(PlaneGeneratorTest, AFrameSeenOverTwoEngineFramesSpawnsItsPlanesOnce) {
    Engine::Time::targetFrameRate(60);
    generator->PrePlaneType(PlaneFacing::Unlimited);
    player.RunFrames(180);  // 3 s
    // Restored before the first assertion that can end the test, so a failure does not leave the
    // doubled rate to later tests.
    Engine::Time::targetFrameRate(30);
    const auto spawned = Spawned();
    ASSERT_FALSE(spawned.empty());
    // Compares each pair once by pointer. A plane spawned twice would show up as two visualisers
    // sharing one plane.
    for (std::size_t i = 0; i < spawned.size(); ++i)
        for (std::size_t j = i + 1; j < spawned.size(); ++j) EXPECT_NE(spawned[i], spawned[j]) << i << " and " << j;
}

TEST_F(PlaneGeneratorTest, GridColoursCycleWithTheSpawnCountAndPlaneEnabledFollowsTheConfiguration) {
    generator->PrePlaneType(PlaneFacing::Unlimited);
    RunSeconds(6.0);
    const auto& visualisers = generator->PlaneVisualisers();
    // With a single visualiser the colour check could not tell a cycle from a constant.
    ASSERT_GE(visualisers.size(), 2u);
    EXPECT_TRUE(PlaneVisualiser::PlaneEnabled);
    std::size_t index = 0;
    for (const auto& v : visualisers) {
        if (v) {
            auto* renderer = v->GetComponent<Engine::MeshRenderer>();
            // The index also advances over dead references, because colours follow the spawn
            // number: if the third plane is gone, the fourth still has gridColors[3], and the
            // sixth returns to gridColors[0].
            EXPECT_EQ(renderer->material()->GetColor("_GridColor"), v->gridColors[index % 5]) << index;
            EXPECT_FALSE(v->Vertices().empty());
            // Three indices make a triangle, so a remainder would mean a broken one.
            EXPECT_EQ(v->PlaneMesh()->GetIndices(0).size() % 3, 0u);
        }
        ++index;
    }
    generator->ClearPlane(true);
    RunSeconds(0.1);
    EXPECT_FALSE(generator->PlaneVisualisers().empty()) << "keep changes nothing";
    generator->ClearPlane(false);
    RunSeconds(0.1);
    EXPECT_TRUE(generator->PlaneVisualisers().empty());
    EXPECT_TRUE(console.Contains("Clear plane"));
}

TEST_F(PlaneGeneratorTest, TapsReachTheHandlersAndKeepTheNewestSeventeenAnchors) {
    // Unlike None, this kind gets past the early return in Update, so touches are read although
    // CheckStatus refuses every plane type.
    generator->PrePlaneType(PlaneFacing::UNKNOWN_FACING);  // spawns nothing; taps still count
    RunSeconds(1.0);
    const auto floor = PointOn(ARPlaneSemanticLabel::PLANE_FLOOR);
    ASSERT_TRUE(floor);
    // One tap more than kMaxClickAnchors, so exactly one anchor has to give way.
    for (int i = 0; i < 18; ++i) Tap(*floor);
    ASSERT_EQ(clicks.size(), 18u);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(generator->ClickAnchors().size(), PlaneGenerator::kMaxClickAnchors);
    EXPECT_EQ(clicks[0].first->GetTrackingState(), TrackingState::STOPPED) << "the 18th tap detached the first";
    EXPECT_EQ(clicks[1].first->GetTrackingState(), TrackingState::TRACKING);
    // After the first anchor is dropped, the second tap's anchor is the oldest one kept.
    EXPECT_EQ(generator->ClickAnchors().front(), clicks[1].first);
    auto& plane = static_cast<ARPlane&>(*clicks[0].second);
    EXPECT_EQ(plane.GetLabel(), ARPlaneSemanticLabel::PLANE_FLOOR);
    EXPECT_TRUE(plane.IsPoseInPolygon(clicks[0].first->GetPose()));

    // Idle (None): taps are not handled.
    generator->PrePlaneType(PlaneFacing::None);
    // Update returns before it reads touches while the kind is None, so the count of 18 has to
    // stand.
    Tap(*floor);
    EXPECT_EQ(clicks.size(), 18u);
    // A tap at the sky through the window hits nothing.
    generator->PrePlaneType(PlaneFacing::Unlimited);
    // Emptied so that the message can only come from the tap that follows.
    console.Clear();
    Tap(Engine::Vector2(-100, -100));
    EXPECT_TRUE(console.Contains("_DrawARLogo can't hit!"));
}

TEST_F(PlaneGeneratorTest, OccupiedPlanesAreSkippedByTapsIsHasPlaneAndGetMaxPlane) {
    generator->PrePlaneType(PlaneFacing::HORIZONTAL_UPWARD_FACING);
    RunSeconds(1.5);
    const auto table = PointOn(ARPlaneSemanticLabel::PLANE_TABLE);
    const auto floor = PointOn(ARPlaneSemanticLabel::PLANE_FLOOR);
    ASSERT_TRUE(table && floor);
    // The table comes first, so the floor can win only by area and not by probe order.
    generator->probePoints = {*table, *floor};
    ASSERT_TRUE(generator->IsHasPlane());
    auto best = generator->GetMaxPlane();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->plane->GetLabel(), ARPlaneSemanticLabel::PLANE_FLOOR) << "the larger plane wins";
    EXPECT_EQ(best->anchor->GetTrackingState(), TrackingState::TRACKING);

    // With the floor occupied the same probe points must fall back to the table, which shows that
    // the search skips a plane instead of giving up.
    best->plane->SetOccupied(true);
    auto second = generator->GetMaxPlane();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->plane->GetLabel(), ARPlaneSemanticLabel::PLANE_TABLE);
    Tap(*floor);
    // The tap may land on something else or on nothing, so the check covers every recorded click
    // and does not expect a certain number.
    for (const auto& [anchor, plane] : clicks) EXPECT_NE(plane, best->plane) << "a tap never reaches an occupied plane";

    second->plane->SetOccupied(true);
    EXPECT_FALSE(generator->GetMaxPlane());
    EXPECT_FALSE(generator->IsHasPlane());

    // Both planes are freed again, so that only the size limit can explain the empty answers
    // below.
    best->plane->SetOccupied(false);
    second->plane->SetOccupied(false);
    generator->minExtentX = 1e6f;  // nothing is large enough
    EXPECT_FALSE(generator->IsHasPlane());
    EXPECT_FALSE(generator->GetMaxPlane());
}

TEST_F(PlaneGeneratorTest, EnablingAndDisablingResetTheKind) {
    generator->PrePlaneType(PlaneFacing::Unlimited);
    // Deactivating runs OnDisable, which resets the kind.
    generator->gameObject().SetActive(false);
    EXPECT_EQ(generator->PrePlaneType(), PlaneFacing::None);
    // The setter works on an inactive object too; this gives OnEnable something to reset, so both
    // hooks are tested separately.
    generator->PrePlaneType(PlaneFacing::Unlimited);
    generator->gameObject().SetActive(true);
    EXPECT_EQ(generator->PrePlaneType(), PlaneFacing::None);
    EXPECT_TRUE(console.Contains(" prePlaneType: None"));
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
