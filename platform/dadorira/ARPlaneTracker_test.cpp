/*
 * Drives whole sessions over a simulated living room and checks planes, hit tests, anchors, point
 * clouds and scene meshes through the public session and frame interface. Time is the fixture's
 * own seconds value, which the session clock reads, so a test moves the camera by advancing it and
 * updating the session. Most tests call Start, ask for planes once so that the tracker exists,
 * then use RunTo to let it see enough frames. Expected heights and sizes come from the scenario
 * that SetUp loads.
 */
#include "platform/dadorira/ARPlaneTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARPoint.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARWorldRays.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

// The living room of the planes scenario: the phone looks down at the floor and the table,
// then sweeps over the room.
class PlaneWorldTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        kvar::device::ScenarioError error;
        device = kvar::device::SimulatedDevice::Load(
            kvar::device::testing::SourcePath("assets/Scenarios/dadorira_planes.json"), error);
        ASSERT_TRUE(device) << error.Message();
        ARSession::SetDevice(device);
        // The clock captures this fixture and reads seconds at each call, so assigning to seconds
        // is enough to move time.
        ARSession::SetClock([this] { return seconds; });
    }
    void TearDown() override {
        ARSession::SetDevice(nullptr);
        ARSession::SetClock(nullptr);
        ARSession::SetClock(nullptr);  // the clock reads this fixture
        PlayerTest::TearDown();
    }
    // Brings up a session with a portrait display of 1080 x 1920 and takes its first frame, so
    // CurrentFrame can be used right after.
    void Start(ARConfigBase config = {}) {
        ARSession::CreateSession();
        ARSession::ConfigureSession(config);
        ARSession::ResumeSession();
        ARSession::SetDisplayGeometry(ScreenOrientation::Portrait, 1080, 1920);
        ARSession::UpdateSession();
    }
    // Steps the session to `untilSeconds`, collecting every plane reported updated.
    std::vector<std::shared_ptr<ARPlane>> RunTo(double untilSeconds) {
        std::vector<std::shared_ptr<ARPlane>> updated;
        // Does nothing when the time has already been reached; from 0 to 0.5 s at 30 frames per
        // second it takes about 15 steps.
        while (seconds < untilSeconds) {
            seconds += 1.0 / ARSession::kFrameRate;
            ARSession::UpdateSession();
            // A frame reports only its own changes, so they are collected at every step; a plane
            // that keeps growing appears many times in the result.
            for (auto& p : ARSession::CurrentFrame()->GetUpdatedTrackables<ARPlane>()) updated.push_back(p);
        }
        return updated;
    }
    // Subsumed planes are passed over, so the answer is a plane that still stands for its surface,
    // or null when there is none.
    static std::shared_ptr<ARPlane> Find(ARPlaneSemanticLabel label) {
        for (auto& p : ARSession::GetAllTrackables<ARPlane>())
            if (p->GetLabel() == label && !p->GetSubsumedBy()) return p;
        return nullptr;
    }

    std::shared_ptr<kvar::device::SimulatedDevice> device;
    double seconds = 0;
};

TEST_F(PlaneWorldTest, PlanesAppearAsTheCameraSeesThemAndGrow) {
    Start();
    ARSession::CurrentFrame()->GetUpdatedTrackables<ARPlane>();  // the tracker starts now
    // One update has run for the tracker, and a patch needs framesSeen of at least 2 before it
    // gets a plane.
    EXPECT_TRUE(ARSession::GetAllTrackables<ARPlane>().empty()) << "nothing is known before a second look";
    RunTo(0.5);
    auto floor = Find(ARPlaneSemanticLabel::PLANE_FLOOR);
    auto table = Find(ARPlaneSemanticLabel::PLANE_TABLE);
    ASSERT_TRUE(floor);
    ASSERT_TRUE(table);
    EXPECT_EQ(floor->GetType(), ARPlaneType::HORIZONTAL_UPWARD_FACING);
    EXPECT_EQ(table->GetType(), ARPlaneType::HORIZONTAL_UPWARD_FACING);
    EXPECT_NEAR(floor->GetCenterPose().position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(table->GetCenterPose().position.y, 0.75f, 1e-3f);
    // The table top measures 1.4 x 0.8 m; hits are clamped to the surface, so its plane may not be
    // larger.
    EXPECT_LE(table->GetExtentX(), 1.4f + 1e-3f);
    EXPECT_LE(table->GetExtentZ(), 0.8f + 1e-3f);

    // The two polygon forms list the same points, and every point lies on the surface.
    for (const auto& plane : {floor, table}) {
        const auto& p3 = plane->GetPlanePolygon3D();
        const auto& p2 = plane->GetPlanePolygon();
        ASSERT_EQ(p3.size(), p2.size());
        ASSERT_GE(p3.size(), 3u);
        const ARPose& c = plane->GetCenterPose();
        for (std::size_t i = 0; i < p3.size(); ++i) {
            // Exact comparison is right here: SetGeometry writes a literal 0 and copies the other
            // two coordinates.
            EXPECT_EQ(p3[i].y, 0.0f);
            EXPECT_EQ(p3[i].x, p2[i].x);
            EXPECT_EQ(p3[i].z, p2[i].y);
            // The way back from ToLocal: rotate first, then add the centre.
            const Engine::Vector3 w = c.rotation * p3[i] + c.position;
            EXPECT_NEAR(w.y, c.position.y, 1e-3f);
            // The corners lie on the polygon's border, so this relies on the border counting as
            // inside.
            EXPECT_TRUE(plane->IsPoseInPolygon(ARPose{w, c.rotation}));
        }
        EXPECT_TRUE(plane->IsPoseInPolygon(c));
        EXPECT_FALSE(plane->IsPoseInPolygon(ARPose{c.position + Engine::Vector3(9, 0, 9), c.rotation}));
    }

    const float floorArea = floor->GetExtentX() * floor->GetExtentZ();
    const auto updated = RunTo(6.0);
    EXPECT_NE(std::find(updated.begin(), updated.end(), floor), updated.end()) << "the floor grew";
    // Looked up again, since the floor plane held so far may have been subsumed by a larger one in
    // the meantime.
    auto grown = Find(ARPlaneSemanticLabel::PLANE_FLOOR);
    ASSERT_TRUE(grown);
    EXPECT_GT(grown->GetExtentX() * grown->GetExtentZ(), floorArea);
    auto wall = Find(ARPlaneSemanticLabel::PLANE_WALL);
    ASSERT_TRUE(wall) << "the sweep reaches the north wall";
    EXPECT_EQ(wall->GetType(), ARPlaneType::VERTICAL_FACING);
    // The local y axis turned into the world is the plane's normal, which shows the side it faces.
    const Engine::Vector3 up = wall->GetCenterPose().rotation * Engine::Vector3(0, 1, 0);
    EXPECT_NEAR(up.z, -1.0f, 1e-3f) << "the north wall (engine z = 3) faces into the room";
    EXPECT_NEAR(wall->GetCenterPose().position.z, 3.0f, 1e-3f);

    // A patch swallowed by a larger one is reported subsumed and stopped, once.
    for (const auto& p : ARSession::GetAllTrackables<ARPlane>())
        if (auto by = p->GetSubsumedBy()) {
            EXPECT_EQ(p->GetTrackingState(), TrackingState::STOPPED);
            EXPECT_EQ(by->GetLabel(), p->GetLabel());
        }
}

// Runs the same second of the scenario under each mode and checks which orientations turn up.
TEST_F(PlaneWorldTest, PlaneFindingModeChoosesTheOrientations) {
    struct Case {
        PlaneFindingMode mode;
        bool horizontal, vertical;
    };
    for (const Case& c : {Case{PlaneFindingMode::Horizontal, true, false}, Case{PlaneFindingMode::Vertical, false, true},
                          Case{PlaneFindingMode::Disabled, false, false}, Case{PlaneFindingMode::Both, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Ends the previous round's session, whose planes would otherwise count for this mode.
        ARSession::StopSession();
        seconds = 4.5;  // the wall and the floor are both in view
        ARConfigBase config;
        config.planeFinding = c.mode;
        Start(config);
        // The result is not needed: asking is what starts the tracker, so that it sees the frames
        // that follow.
        ARSession::GetAllTrackables<ARPlane>();
        RunTo(5.5);
        bool horizontal = false, vertical = false;
        for (const auto& p : ARSession::GetAllTrackables<ARPlane>()) {
            // Only upward planes count as horizontal here; a ceiling would not set the flag.
            horizontal |= p->GetType() == ARPlaneType::HORIZONTAL_UPWARD_FACING;
            vertical |= p->GetType() == ARPlaneType::VERTICAL_FACING;
        }
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
    }
}

// Finds a screen point on the table by trial, then uses it for order, touch and occupancy checks.
TEST_F(PlaneWorldTest, HitTestsMeetPlanesNearToFarAndSkipOccupiedOnes) {
    Start();
    ARSession::GetAllTrackables<ARPlane>();
    RunTo(1.0);
    auto table = Find(ARPlaneSemanticLabel::PLANE_TABLE);
    ASSERT_TRUE(table);
    // A screen point over the table's centre.
    const ARFrameContext* context = ARTrackableRegistry::Instance().Context();
    const ARWorldRays rays(*context);
    float sx = -1, sy = -1;
    // Scans in steps of 20 pixels; sx stays negative until a point is found, which ends both
    // loops.
    for (int y = 0; y <= 1920 && sx < 0; y += 20)
        for (int x = 0; x <= 1080 && sx < 0; x += 20) {
            auto hits = ARSession::CurrentFrame()->HitTest(static_cast<float>(x), static_cast<float>(y));
            // The polygon is required, not just the rectangle, because only a covering polygon
            // suppresses the feature point checked below.
            if (!hits.empty() && hits[0].GetTrackable() == table && table->IsPoseInPolygon(hits[0].GetHitPose())) {
                sx = static_cast<float>(x);
                sy = static_cast<float>(y);
            }
        }
    ASSERT_GE(sx, 0) << "some screen point hits the table";
    auto hits = ARSession::CurrentFrame()->HitTest(sx, sy);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].GetDistance(), hits[i].GetDistance());
    EXPECT_NEAR(hits[0].GetHitPose().position.y, 0.75f, 1e-3f);
    // The table's surface there is the plane, not a feature point as well.
    for (const auto& h : hits)
        if (h.GetTrackable()->Kind() == ARTrackableKind::Point)
            EXPECT_GT(h.GetDistance(), hits[0].GetDistance() + 0.02f);

    // A touch at the same place (the engine's bottom-left origin) hits the same.
    Engine::Touch touch;
    // Touches count y from the bottom, so a screen y of 1400 becomes 520.
    touch.position = {sx, 1920 - sy};
    auto touched = ARSession::CurrentFrame()->HitTest(touch);
    ASSERT_FALSE(touched.empty());
    EXPECT_EQ(touched[0].GetTrackable(), table);

    // The plane stays tracked while occupied; only the hit test passes over it.
    table->SetOccupied(true);
    hits = ARSession::CurrentFrame()->HitTest(sx, sy);
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(hits[0].GetTrackable(), table) << "an occupied plane is skipped";
    // The ray still meets the table top in the world, and with no plane covering that spot the
    // surface hit is kept as a point at the same height.
    EXPECT_EQ(hits[0].GetTrackable()->Kind(), ARTrackableKind::Point) << "its surface is a feature point now";
    EXPECT_NEAR(hits[0].GetHitPose().position.y, 0.75f, 1e-3f);
    table->SetOccupied(false);

    // A point outside the display yields no ray, hence no hits at all.
    EXPECT_TRUE(ARSession::CurrentFrame()->HitTest(-5, 10).empty()) << "off the screen";
}

TEST_F(PlaneWorldTest, AnchorsFollowTheSessionAndTheirPlane) {
    Start();
    ARSession::GetAllTrackables<ARPlane>();
    RunTo(1.0);
    auto floor = Find(ARPlaneSemanticLabel::PLANE_FLOOR);
    ASSERT_TRUE(floor);
    // One anchor hangs on the floor plane, the other on no trackable, so both ways of creating
    // them are covered.
    auto anchor = ARAnchor::Create(floor->GetCenterPose(), floor);
    auto loose = ARAnchor::Create(floor->GetCenterPose());
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::TRACKING);
    ARSession::PauseSession();
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::PAUSED);
    // Pausing reaches the planes as well as the anchors.
    EXPECT_EQ(floor->GetTrackingState(), TrackingState::PAUSED);
    EXPECT_FALSE(ARAnchor::Create(floor->GetCenterPose())) << "no anchors while paused";
    ARSession::ResumeSession();
    // The state is checked after a few new frames, not straight after resuming.
    RunTo(1.1);
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::TRACKING);
    loose->Detach();
    EXPECT_EQ(loose->GetTrackingState(), TrackingState::STOPPED);
    ARSession::StopSession();
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::STOPPED);
    // Starts a second session while the old anchor is still held, to show that its stopped state
    // is final.
    Start();
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::STOPPED) << "a new session does not revive it";
}

TEST_F(PlaneWorldTest, PointCloudAndSceneMeshNeedARunningOrPausedSession) {
    ARSession::CreateSession();
    ARConfigBase config;
    // The mesh has to be asked for in the configuration before the session runs; the last test
    // covers the case without it.
    config.sceneMesh = true;
    ARSession::ConfigureSession(config);
    ARSession::ResumeSession();
    ARSession::UpdateSession();
    auto frame = ARSession::CurrentFrame();

    ARPointCloud cloud = frame->AcquirePointCloud();
    ASSERT_GT(cloud.GetPoints().size(), 100u);
    // Points must lie between the floor and the 2.7 m ceiling, and their fourth component must be
    // above 0 and at most 1.
    for (const auto& p : cloud.GetPoints()) {
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, 2.7f + 1e-3f);
        EXPECT_GT(p.w, 0.0f);
        EXPECT_LE(p.w, 1.0f);
    }
    cloud.Release();
    EXPECT_TRUE(cloud.GetPoints().empty());
    cloud.Release();  // twice is harmless

    const ARSceneMesh mesh = frame->AcquireSceneMesh();
    ASSERT_FALSE(mesh.GetTriangleIndices().empty());
    EXPECT_EQ(mesh.GetTriangleIndices().size() % 3, 0u);
    // The indices are signed, so the lower bound is checked before the cast, which would turn a
    // negative one into a huge value.
    for (auto i : mesh.GetTriangleIndices()) {
        EXPECT_GE(i, 0);
        EXPECT_LT(static_cast<std::size_t>(i), mesh.GetVertices().size());
    }

    // The frame taken before the pause is still the newest, so its points stay available.
    ARSession::PauseSession();
    EXPECT_NO_THROW(frame->AcquirePointCloud());
    ARSession::StopSession();
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (auto acquire : {+[](const ARFrame& f) { f.AcquirePointCloud(); },
                         +[](const ARFrame& f) { f.AcquireSceneMesh(); }}) {
        // Caught by hand rather than with EXPECT_THROW, so that the error code inside the
        // exception can be compared.
        try {
            acquire(*frame);
            ADD_FAILURE() << "acquired from a stopped session";
        } catch (const DaDoriraException& e) {
            EXPECT_EQ(e.Error(), DaDoriraError::SessionNotRunning);
        }
    }
    // Unlike the two acquire calls, a hit test after the session has stopped does not throw but
    // finds nothing.
    EXPECT_TRUE(frame->HitTest(540, 960).empty());
}

TEST_F(PlaneWorldTest, SceneMeshIsEmptyWithoutItsConfiguration) {
    Start();
    EXPECT_TRUE(ARSession::CurrentFrame()->AcquireSceneMesh().GetVertices().empty());
}

}  // namespace
}  // namespace Platform::DaDorira
