#include "platform/device/TofRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {
namespace {

int16_t Sample(const std::vector<uint8_t>& b, size_t i) {
    return static_cast<int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}

struct WallCase {
    double distance;
    int uid;
};

class WallDepth : public ::testing::TestWithParam<WallCase> {};

// A fronto-parallel wall: every pixel's depth (distance along the optical axis) is the wall
// distance, within the noise model's bound; confidence is the model's amplitude; the point cloud
// is the pixel's ray scaled to the measured depth.
TEST_P(WallDepth, EqualsAnalyticDistanceWithinNoise) {
    const WallCase c = GetParam();
    SimulatedDevice device(testing::WallScenario(c.distance), PhoneModel::BuiltinDefault());
    auto tof = device.CreateTofRenderer(c.uid);
    ASSERT_TRUE(tof);
    TofFrame f;
    tof->Render(1'000'000'000, f);
    const auto& p = device.Model().TofNoise();
    const CameraModel& cam = tof->Camera();
    ASSERT_EQ(f.depth.size(), static_cast<size_t>(f.width * f.height * 2));
    int checked = 0, dead = 0;
    double sumErr = 0, sumSq = 0;
    for (int v = 0; v < f.height; v += 7) {
        for (int u = 0; u < f.width; u += 5) {
            const size_t i = static_cast<size_t>(v) * f.width + u;
            const Vec3 ray = cam.RayThrough(u, v);
            const double radial = c.distance * Length(ray);
            const double amp = TofRenderer::Amplitude(p, 0.6, 1.0 / Length(ray), radial);
            const double sigma = TofRenderer::SigmaMm(p, amp);
            if (radial > tof->Configuration().unambiguousRange) continue;
            const int d = Sample(f.depth, i);
            if (d == 0) {
                ++dead;
                continue;
            }
            const double err = d - c.distance * 1000;
            EXPECT_LE(std::abs(err), 3.46 * sigma + 1.0) << "pixel " << u << "," << v;
            EXPECT_NEAR(Sample(f.confidence, i), std::min(amp, p.amplitudeMax), 1.0)
                << "pixel " << u << "," << v;
            EXPECT_NEAR(Sample(f.pointCloud, 3 * i), ray.x * d, 1.0);
            EXPECT_NEAR(Sample(f.pointCloud, 3 * i + 1), ray.y * d, 1.0);
            EXPECT_EQ(Sample(f.pointCloud, 3 * i + 2), d);
            sumErr += err / sigma;
            sumSq += err * err / (sigma * sigma);
            ++checked;
        }
    }
    ASSERT_GT(checked, 1000);
    EXPECT_LT(dead, checked / 50);  // dead pixels are rare
    // The noise is centred and has the model's spread.
    const double mean = sumErr / checked, sd = std::sqrt(sumSq / checked - mean * mean);
    EXPECT_NEAR(mean, 0.0, 0.1);
    EXPECT_NEAR(sd, 1.0, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Distances, WallDepth,
                         ::testing::Values(WallCase{0.6, 1}, WallCase{1.5, 0}, WallCase{3.0, 2},
                                           WallCase{4.5, 1}));

TEST(TofRenderer, NoDepthBeyondTheUnambiguousRange) {
    SimulatedDevice device(testing::WallScenario(6.0), PhoneModel::BuiltinDefault());
    for (int uid : {1, 3}) {  // 5 m and 8 m configurations
        SCOPED_TRACE(uid);
        auto tof = device.CreateTofRenderer(uid);
        TofFrame f;
        tof->Render(0, f);
        const size_t centre = static_cast<size_t>(f.height / 2) * f.width + f.width / 2;
        if (tof->Configuration().unambiguousRange < 6.0) {
            EXPECT_EQ(Sample(f.depth, centre), 0);
            EXPECT_EQ(Sample(f.confidence, centre), 0);
        } else {
            EXPECT_NEAR(Sample(f.depth, centre), 6000, 200);
        }
    }
}

// The same seed gives the same bytes whatever the thread count; another seed other noise over
// the same scene.
TEST(TofRenderer, DeterministicPerSeed) {
    ScenarioError error;
    auto render = [&](uint64_t seed, int threads) {
        auto device = SimulatedDevice::Load(testing::SourcePath("assets/Scenarios/sample.json"),
                                            error, DeviceOptions{seed, threads});
        EXPECT_TRUE(device) << error.Message();
        auto tof = device->CreateTofRenderer(0);
        TofFrame f;
        tof->Render(8'000'000'000, f);
        return f;
    };
    const TofFrame a = render(5, 1), b = render(5, 3), c = render(6, 1);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.confidence, b.confidence);
    EXPECT_EQ(a.pointCloud, b.pointCloud);
    EXPECT_NE(a.depth, c.depth);
    size_t same = 0, both = 0;
    for (size_t i = 0; i < a.depth.size() / 2; ++i) {
        const int da = Sample(a.depth, i), dc = Sample(c.depth, i);
        if (da && dc) {
            ++both;
            same += std::abs(da - dc) < 60;
        }
    }
    EXPECT_GT(same, both * 95 / 100);  // different noise, same scene
}

TEST(TofRenderer, SizeFaultDeliversTheRequestedSize) {
    SimulatedDevice device(testing::WallScenario(2.0), PhoneModel::BuiltinDefault());
    auto tof = device.CreateTofRenderer(0);
    TofFrame f;
    tof->RenderAtSize(0, 320, 200, f);
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 200);
    EXPECT_EQ(f.depth.size(), 320u * 200 * 2);
    EXPECT_EQ(f.pointCloud.size(), 320u * 200 * 6);
    EXPECT_NEAR(Sample(f.depth, 100 * 320 + 160), 2000, 40);
}

}  // namespace
}  // namespace kvar::device

namespace kvar::device {
namespace {

// With lens distortion, surfaces appear where the distorted projection puts them: a box near
// the corner of the view (where barrel distortion moves points by many pixels) covers the pixel
// its centre projects to, and a point just beyond its edge lands outside it.
TEST(TofRenderer, DistortedLensPlacesSurfacesWhereTheyProject) {
    std::ifstream in(testing::SourcePath("platform/device/models/phone_models.json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    doc["models"][0]["tof_configurations"][0]["intrinsics"]["k1"] = -0.12;
    doc["models"][0]["tof_configurations"][0]["intrinsics"]["k2"] = 0.02;
    const std::vector<PhoneModel> models = PhoneModel::ParseList(doc);
    Scenario s = testing::WallScenario(3.0);
    // A 20 cm box near the upper left of the view, 2.5 m ahead (phone at (0, 1.3, -1)).
    Box box;
    box.center = {-1.2, 1.3 + 0.85, -3.5};
    box.size = {0.2, 0.2, 0.2};
    box.surface = Surface{{90, 90, 90}, TextureKind::None, 1, 0.5};
    s.boxes.push_back(box);
    SimulatedDevice device(std::move(s), models[0]);
    auto tof = device.CreateTofRenderer(0);
    std::vector<SurfaceLabel> labels;
    tof->Labels(0, labels);
    const RigidPose toCamera = tof->CameraPose(0).Inverse();
    const CameraModel& cam = tof->Camera();
    auto labelAt = [&](const Vec3& world) {
        const auto p = cam.Project(toCamera.Apply(world));
        const int u = static_cast<int>(std::lround(p->x)), v = static_cast<int>(std::lround(p->y));
        return labels[static_cast<size_t>(v) * cam.Width() + u];
    };
    const Vec3 front = box.center + Vec3{0, 0, 0.1};
    EXPECT_EQ(labelAt(front).kind, SurfaceKind::Furniture);
    // Beyond the edges away from the view's centre (toward it, the box's sides show).
    EXPECT_EQ(labelAt(front + Vec3{-0.12, 0, 0}).kind, SurfaceKind::Wall);
    EXPECT_EQ(labelAt(front + Vec3{0, 0.12, 0}).kind, SurfaceKind::Wall);
    // Without distortion the centre would be seen far from where it is drawn.
    const Vec3 c = toCamera.Apply(front);
    const auto distorted = cam.Project(c);
    const Intrinsics& k = cam.GetIntrinsics();
    EXPECT_GT(std::hypot(distorted->x - (k.fx * c.x / c.z + k.cx),
                         distorted->y - (k.fy * c.y / c.z + k.cy)),
              8.0);
}

}  // namespace
}  // namespace kvar::device
