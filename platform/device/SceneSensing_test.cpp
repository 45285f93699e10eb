// The scene components' sensing on the simulated world: plane fits, depth meshes, the pinhole
// mapping and the SLAM track, each measured against the world's own geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/device/DepthMesh.h"
#include "platform/device/DeviceTestScenes.h"
#include "platform/device/PinholeMapping.h"
#include "platform/device/PlaneFit.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/device/SlamTrack.h"

namespace kvar::device {
namespace {

using testing::Looking;

// Radians per degree: std::acos returns radians, while the tolerances are written in degrees.
constexpr double kDeg = M_PI / 180.0;

// The sample scenario's room seen from still viewpoints: 0.2 s the table, 0.8 s the floor, 1.4 s
// the south wall, 2.4 s the sample's own view of the room.
std::unique_ptr<SimulatedDevice> Viewpoints() {
    ScenarioError error;
    auto scenario = ScenarioLoader::LoadFile(testing::SourcePath("assets/Scenarios/sample.json"), error);
    EXPECT_TRUE(scenario) << error.Message();
    // Without people and hands nothing moves in the room or hides the surfaces that the tests look
    // at.
    scenario->people.clear();
    scenario->hands.clear();
    // Each viewpoint is a pair of equal keyframes, which holds the camera still between them. The
    // times used by the tests lie inside these holds: 0.2 in 0 to 0.4, 0.8 in 0.6 to 1.0, 1.4 in
    // 1.2 to 1.6 and 2.4 in 1.8 to 3.0. Moving a keyframe means checking those times again.
    scenario->phone = {Looking(0.0, {0.3, 1.5, -0.2}, {0.3, 0.4, -1.5}), Looking(0.4, {0.3, 1.5, -0.2}, {0.3, 0.4, -1.5}),
                       Looking(0.6, {0.0, 1.4, 1.6}, {0.0, 0.0, 0.4}), Looking(1.0, {0.0, 1.4, 1.6}, {0.0, 0.0, 0.4}),
                       Looking(1.2, {0.0, 1.3, 0.3}, {0.0, 1.2, 2.0}), Looking(1.6, {0.0, 1.3, 0.3}, {0.0, 1.2, 2.0}),
                       Looking(1.8, {0.0, 1.45, 1.2}, {0.15, 1.1, -2.0}), Looking(3.0, {0.0, 1.45, 1.2}, {0.15, 1.1, -2.0})};
    return std::make_unique<SimulatedDevice>(*scenario, PhoneModel::BuiltinDefault());
}

// The frame carries its depth as raw bytes, two per pixel. Copying them into 16-bit values avoids
// reading the buffer through a pointer of another type. The values are millimetres, and 0 means no
// depth.
std::vector<int16_t> DepthOf(const TofFrame& f) {
    std::vector<int16_t> d(f.depth.size() / 2);
    std::memcpy(d.data(), f.depth.data(), f.depth.size());
    return d;
}

// A view and the surface expected in it. The kind selects among the world's planes and the label
// among the rendered pixels; for a wall the label index is its RoomFace value, so South is 3.
struct PlaneCase {
    const char* name;
    int64_t tNs;
    PlaneKind kind;
    SurfaceKind label;
    int labelIndex;  // -1: any
};

// Picks a seed pixel with the help of the rendered labels, fits a plane to the depth around it,
// moves the result from camera to world space and compares it with the plane the world itself
// reports for that label.
TEST(SceneSensing, PlaneFitMatchesTheWorldsPlanes) {
    auto device = Viewpoints();
    auto tof = device->CreateTofRenderer(1);
    const auto& cfg = tof->Configuration();
    const PlaneCase cases[] = {
        {"floor", 800'000'000, PlaneKind::Floor, SurfaceKind::Floor, -1},
        {"table top", 200'000'000, PlaneKind::TableTop, SurfaceKind::Furniture, 0},
        {"south wall", 1'400'000'000, PlaneKind::Wall, SurfaceKind::Wall, static_cast<int>(RoomFace::South)},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        TofFrame frame;
        tof->Render(c.tNs, frame);
        std::vector<SurfaceLabel> labels;
        // Labels are taken at the same time as the frame, so that a label and a depth value with
        // the same index belong to the same pixel.
        tof->Labels(c.tNs, labels);
        const std::vector<int16_t> depth = DepthOf(frame);
        // A seed whose whole window sees the surface.
        const int half = 27;
        auto on = [&](int x, int y) {
            const SurfaceLabel& l = labels[size_t(y) * cfg.width + x];
            return l.kind == c.label && (c.labelIndex < 0 || l.index == c.labelIndex);
        };
        int sx = -1, sy = -1;
        // Starting half a window from each edge keeps the window inside the picture. The window is
        // 55 pixels wide and is sampled every 3 pixels, 19 by 19 points; the first seed that
        // passes ends both loops, through sx.
        for (int y = half; y < cfg.height - half && sx < 0; y += 4)
            for (int x = half; x < cfg.width - half && sx < 0; x += 4) {
                bool all = true;
                for (int dy = -half; dy <= half && all; dy += 3)
                    for (int dx = -half; dx <= half && all; dx += 3) all = on(x + dx, y + dy);
                if (all) sx = x, sy = y;
            }
        // Without a seed sx and sy stay -1 and would index outside the labels below.
        ASSERT_GE(sx, 0) << "no seed on the surface";
        const PlaneFound p = FitPlane(depth.data(), cfg.width, cfg.height, cfg.intrinsics, {.x = sx, .y = sy});
        ASSERT_TRUE(p.found);
        const RigidPose pose = tof->CameraPose(c.tNs);
        const Vec3 normal = pose.ApplyDirection(p.normal);
        // The fit is in millimetres and the pose in metres. The centre takes rotation and
        // translation, the normal above only the rotation.
        const Vec3 center = pose.Apply(p.centerMm / 1000.0);
        const double distance = p.centerMm.z / 1000.0;
        EXPECT_GE(distance, 0.5);
        EXPECT_LE(distance, 3.0);
        bool matched = false;
        for (const PlaneInfo& w : device->GetWorld().Planes()) {
            // The kind alone may fit several planes; comparing the label with the seed's keeps
            // only those of the surface that was fitted.
            if (w.kind != c.kind || !(w.label == labels[size_t(sy) * cfg.width + sx])) continue;
            matched = true;
            // The absolute value leaves the sign of the normal to the check below. The minimum
            // keeps a dot product rounded to just above 1 from turning acos into NaN.
            EXPECT_LT(std::acos(std::min(1.0, std::abs(Dot(normal, w.normal)))), 2 * kDeg);
            // Only the offset across the plane counts, at most 1 cm. The centre may lie anywhere
            // along the plane, since the fitted patch need not be centred on the surface.
            EXPECT_LT(std::abs(Dot(center - w.center, w.normal)), 0.01);
            EXPECT_LT(Dot(normal, w.normal), 0) << "the normal points away from the camera, into the surface";
        }
        // If no plane matched, the loop above would have checked nothing and passed.
        EXPECT_TRUE(matched);
        EXPECT_GT(p.radiusMm, 100);
    }
}

TEST(SceneSensing, PlaneFitFindsNothingWithoutDepthOrOutsideThePicture) {
    std::vector<int16_t> empty(320 * 240, 0);
    Intrinsics d{283, 283, 160.55, 119.2};
    EXPECT_FALSE(FitPlane(empty.data(), 320, 240, d, {.x = 160, .y = 120}).found);
    std::vector<int16_t> flat(320 * 240, 1500);
    // The control case: the same seed on a flat surface 1.5 m away is found, so the two refusals
    // below come from the seed and the size limit. Column 320 is the first one outside the
    // picture, and at 1.5 m the picture spans only about 320 * 1500 / 283 = 1696 mm, far less than
    // the 1e6 mm asked for.
    EXPECT_TRUE(FitPlane(flat.data(), 320, 240, d, {.x = 160, .y = 120}).found);
    EXPECT_FALSE(FitPlane(flat.data(), 320, 240, d, {.x = 320, .y = 120}).found);
    EXPECT_FALSE(FitPlane(flat.data(), 320, 240, d, {.x = 160, .y = 120, .minSizeMm = 1e6}).found);
}

TEST(SceneSensing, MeshVerticesLieOnTheWorldsSurfaces) {
    auto device = Viewpoints();
    auto tof = device->CreateTofRenderer(1);
    const auto& cfg = tof->Configuration();
    // Reused for all three views, so vertices left from an earlier view would be measured against
    // the wrong pose and fail.
    DepthMeshOutput mesh;
    for (int64_t t : {200'000'000LL, 1'400'000'000LL, 2'400'000'000LL}) {
        SCOPED_TRACE(t);
        TofFrame frame;
        tof->Render(t, frame);
        const std::vector<int16_t> depth = DepthOf(frame);
        BuildDepthMesh(depth.data(), cfg.width, cfg.height, cfg.intrinsics, {.step = 4}, mesh);
        const size_t vertices = mesh.vertices.size() / 3;
        ASSERT_GT(vertices, 500u);
        // A closed grid has nearly two triangles per vertex, so more triangles than vertices means
        // that the mesh is mostly connected.
        ASSERT_GT(mesh.triangles.size() / 3, vertices);
        const RigidPose pose = tof->CameraPose(t);
        const WorldState state = device->GetWorld().State(t);
        size_t far = 0;
        double worst = 0;
        for (size_t i = 0; i < vertices; ++i) {
            const Vec3 v{mesh.vertices[3 * i], mesh.vertices[3 * i + 1], mesh.vertices[3 * i + 2]};
            // Casts a ray from the camera through the vertex; the world's hit on it is where the
            // vertex should lie.
            const auto hit = device->GetWorld().HitTest(pose.translation, pose.ApplyDirection(v), state);
            ASSERT_TRUE(hit);
            // The distance to the surface: the miss along the ray, across the surface's plane.
            const Vec3 ray = Normalized(pose.ApplyDirection(v));
            // Scaling by the angle keeps slanted surfaces from failing on small depth errors: a
            // miss of 5 cm along a ray whose dot product with the normal is 0.1 is only 0.5 cm off
            // the surface.
            const double error = std::abs(Length(v) - hit->distance) * std::abs(Dot(ray, hit->normal));
            worst = std::max(worst, error);
            far += error > 0.02;
        }
        EXPECT_EQ(far, 0u) << "worst " << worst;
        // The cast turns a negative index into a huge one, so this one comparison checks both ends
        // of the range.
        for (int32_t index : mesh.triangles) ASSERT_LT(size_t(index), vertices);
    }
}

// Compares the mapping with an independent route: depth pixel to world point by ray casting, then
// through the colour camera's pose and intrinsics to a colour pixel.
TEST(SceneSensing, PinholeMappingLandsOnTheColourProjection) {
    auto device = Viewpoints();
    const PhoneModel& model = device->Model();
    auto tof = device->CreateTofRenderer(1);
    const auto& cfg = tof->Configuration();
    const ColorCamera* color = model.FindColorCamera(cfg.colorCameraId);
    ASSERT_TRUE(color);
    DepthColorCalibration cal;
    cal.colorWidth = 640;
    cal.colorHeight = 480;
    cal.depthWidth = cfg.width;
    cal.depthHeight = cfg.height;
    ASSERT_TRUE(model.ColorIntrinsics(color->camera.id, 640, 480, cal.c));
    cal.d = cfg.intrinsics;
    const RigidPose e = model.DepthToColor(*model.FindTofCamera(cfg.cameraId), color->camera);
    cal.R = e.rotation;
    // Depth values are millimetres, so the translation between the cameras has to be in
    // millimetres too.
    cal.T = e.translation * 1000.0;
    PinholeMapping mapping(cal);

    TofFrame frame;
    const int64_t t = 2'400'000'000;
    tof->Render(t, frame);
    const std::vector<int16_t> depth = DepthOf(frame);
    std::vector<PixelPoint> toColor(mapping.DepthPixels());
    mapping.DepthToColor(depth.data(), toColor.data());
    const RigidPose depthPose = tof->CameraPose(t);
    RigidPose colorPose;
    ASSERT_TRUE(device->CameraPose(color->camera.id, true, t, colorPose));
    const WorldState state = device->GetWorld().State(t);
    size_t checked = 0;
    for (int y = 0; y < cfg.height; y += 7)
        for (int x = 0; x < cfg.width; x += 7) {
            const size_t i = size_t(y) * cfg.width + x;
            if (depth[i] <= 0) continue;
            // The world point the pixel sees, through the colour camera.
            const Vec3 ray{(x - cfg.intrinsics.cx) / cfg.intrinsics.fx, (y - cfg.intrinsics.cy) / cfg.intrinsics.fy, 1};
            const auto hit = device->GetWorld().HitTest(depthPose.translation, depthPose.ApplyDirection(ray), state);
            ASSERT_TRUE(hit);
            const Vec3 c = colorPose.Inverse().Apply(hit->point);
            const double u = cal.c.fx * c.x / c.z + cal.c.cx, v = cal.c.fy * c.y / c.z + cal.c.cy;
            // Points that fall outside the colour picture, or within about a pixel of its edge,
            // are left out, since rounding there could decide whether they are mapped.
            if (u < 1 || v < 1 || u > 638 || v > 478) continue;
            ASSERT_GE(toColor[i].x, 0);
            // Rounding to a whole pixel accounts for up to 0.5; the other 0.05 leaves room for
            // small differences such as depth held in whole millimetres.
            EXPECT_LE(std::abs(toColor[i].x - u), 0.5 + 0.05);
            EXPECT_LE(std::abs(toColor[i].y - v), 0.5 + 0.05);
            EXPECT_EQ(mapping.DepthToColor(x, y, depth[i]).x, toColor[i].x) << "point and picture forms agree";
            ++checked;
        }
    EXPECT_GT(checked, 500u);

    // Colour to depth: a covered colour pixel names a depth pixel that maps back next to it.
    std::vector<PixelPoint> toDepth(mapping.ColorPixels());
    mapping.ColorToDepth(depth.data(), toDepth.data());
    size_t covered = 0;
    for (int v = 0; v < 480; v += 5)
        for (int u = 0; u < 640; u += 5) {
            const PixelPoint p = toDepth[size_t(v) * 640 + u];
            // A negative x marks a colour pixel that no depth pixel covers.
            if (p.x < 0) continue;
            ++covered;
            const PixelPoint back = toColor[size_t(p.y) * cfg.width + p.x];
            EXPECT_LE(std::abs(back.x - u), 2);
            EXPECT_LE(std::abs(back.y - v), 2);
        }
    // Every fifth pixel both ways gives 128 * 96 = 12288 samples, and more than half of them,
    // 6144, must be covered.
    EXPECT_GT(covered, 640u * 480 / 25 / 2);
}

TEST(SceneSensing, SlamFollowsThePhoneTrackWithinItsNoiseAndIsLostWhenCovered) {
    auto device = Viewpoints();
    const PhoneModel& model = device->Model();
    const TofConfiguration& cfg = *model.FindConfiguration(1);
    RigidPose mount;
    ASSERT_TRUE(model.MountOf(cfg.cameraId, false, mount));
    SlamTrack track(device->GetWorld(), mount, cfg.intrinsics, cfg.width, cfg.height, device->Seed());
    const SlamModelParameters& p = track.Parameters();
    // 90 frames at about 30 per second end just short of 3 s, the time of the last phone keyframe.
    for (int64_t n = 1; n <= 90; ++n) {
        const int64_t t = n * 33'333'333;
        const SlamSample s = track.At(t, true);
        const SlamSample truth = track.TrueEnginePose(t);
        // The position noise is bounded per axis, so the largest offset is the diagonal, sqrt(3)
        // times as long. Drift adds to it in proportion to the time.
        const double allowed = std::sqrt(3.0) * p.positionNoiseM + p.driftMPerSecond * Seconds(t) + 1e-6;
        EXPECT_LE(Length(s.position - truth.position), allowed) << n;
        // A quaternion and its negative are the same rotation, hence the absolute value. The angle
        // between two rotations is twice the arc cosine of this product.
        const double dot = std::abs(s.qx * truth.qx + s.qy * truth.qy + s.qz * truth.qz + s.qw * truth.qw);
        EXPECT_LT(2 * std::acos(std::min(1.0, dot)), 3 * p.rotationNoiseDeg * kDeg + 1e-6) << n;
        EXPECT_EQ(s.status, Seconds(t) < p.startUpSeconds ? SlamState::Initialising : SlamState::Tracking) << n;
    }
    EXPECT_EQ(track.At(2'000'000'000, false).status, SlamState::Lost) << "a withheld depth frame";

    // The engine's axes: y up, z mirrored; the camera's forward is the engine's +z.
    const SlamSample s = SlamTrack::ToEngine(RigidPose{Looking(0, {1, 2, 3}, {1, 2, -10}).rotation, {1, 2, 3}});
    EXPECT_DOUBLE_EQ(s.position.z, -3);
    // Quat takes w first, whereas the sample is written x, y, z, w above. Columns 2 and 1 of the
    // matrix are the directions of the camera's z and y axes in engine space.
    const Quat q{s.qw, s.qx, s.qy, s.qz};
    const Vec3 forward = q.ToMatrix().Column(2), up = q.ToMatrix().Column(1);
    EXPECT_NEAR(forward.z, 1, 1e-9) << "looking north is the engine's forward";
    EXPECT_NEAR(up.y, 1, 1e-9);

    // A phone pressed against a wall is covered.
    ScenarioError error;
    auto scenario = ScenarioLoader::LoadFile(testing::SourcePath("assets/Scenarios/sample.json"), error);
    ASSERT_TRUE(scenario);
    // Two equal keyframes hold the phone still, facing south (+z), and the queries at 0.8 s fall
    // between them.
    scenario->phone = {Looking(0, {0, 1.3, 1.95}, {0, 1.3, 3}), Looking(1, {0, 1.3, 1.95}, {0, 1.3, 3})};
    SimulatedDevice pressed(*scenario, model);
    SlamTrack covered(pressed.GetWorld(), mount, cfg.intrinsics, cfg.width, cfg.height, 1);
    EXPECT_TRUE(covered.Covered(800'000'000));
    // The depth frame is present this time, so being covered is enough on its own to lose
    // tracking.
    EXPECT_EQ(covered.At(800'000'000, true).status, SlamState::Lost);
}

}  // namespace
}  // namespace kvar::device
