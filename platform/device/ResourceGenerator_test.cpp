#include "platform/device/ResourceGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {
namespace {

namespace fs = std::filesystem;

const std::string kProfiles = "assets/Resources/DeviceProfiles";

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<double> SplitNumbers(const std::string& text) {
    std::vector<double> out;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, ',')) out.push_back(std::stod(part));
    return out;
}

// The committed resources are exactly what the model file generates (regenerate them with
// device_resources after changing the models), and no stale calibration is left beside them.
TEST(ResourceGenerator, CommittedResourcesMatchTheModels) {
    const fs::path root = testing::SourcePath(kProfiles);
    const auto files = ResourceGenerator::Generate(PhoneModel::Builtin());
    for (const auto& [rel, text] : files) {
        SCOPED_TRACE(rel);
        EXPECT_EQ(ReadText(root / rel), text) << "run: device_resources " << kProfiles;
    }
    for (const PhoneModel& m : PhoneModel::Builtin()) {
        for (const auto& e : fs::directory_iterator(root / "Calibrations" / m.Group())) {
            EXPECT_TRUE(
                files.count("Calibrations/" + m.Group() + "/" + e.path().filename().string()))
                << "stale " << e.path();
        }
    }
}

TEST(ResourceGenerator, TextsHaveTheSdkLayout) {
    const PhoneModel& m = PhoneModel::BuiltinDefault();
    const auto files = ResourceGenerator::Generate(PhoneModel::Builtin());
    std::string groups;
    for (const PhoneModel& model : PhoneModel::Builtin()) groups += model.Group() + "," + model.Name() + "\n";
    EXPECT_EQ(files.at("modelgroup.txt"), groups);
    const auto profile = nlohmann::json::parse(files.at(m.Group() + "_v1.0.0.json"));
    EXPECT_EQ(profile["version"], m.Group() + "_v1.0.0");
    EXPECT_EQ(profile["calibrationTransformation"]["useRotation"], "true");
    EXPECT_EQ(profile["cameraStartOrder"], 0);

    // The key of colour camera 0 at 1280x720 with depth camera 1 at 320x240.
    const std::string key = ResourceGenerator::CalibrationKey("0", 1280, 720, "1", 320, 240);
    EXPECT_EQ(key, "c0_1280x720_c1_320x240");
    const std::string text = files.at("Calibrations/" + m.Group() + "/" + key + ".txt");
    const auto v = SplitNumbers(text);
    ASSERT_EQ(v.size(), 22u);
    Intrinsics c;
    ASSERT_TRUE(m.ColorIntrinsics("0", 1280, 720, c));
    const Intrinsics& d = m.FindConfiguration(1)->intrinsics;
    const double expect[8] = {c.fx, c.fy, c.cx, c.cy, d.fx, d.fy, d.cx, d.cy};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], expect[i], 1e-6) << i;
    EXPECT_EQ(v[20], 1280);
    EXPECT_EQ(v[21], 720);
    // A rotation: orthonormal rows.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[8 + 3 * i] * v[8 + 3 * i] + v[9 + 3 * i] * v[9 + 3 * i] +
                        v[10 + 3 * i] * v[10 + 3 * i],
                    1.0, 1e-6);
    }
}

// A point of the scenario seen by a depth pixel projects, through the calibration text the SDK
// reads (p_colour = R p_depth + T, millimetres), onto the colour pixel that sees the same point
// of the same surface.
TEST(ResourceGenerator, CalibrationAlignsDepthAndColour) {
    ScenarioError error;
    auto device = SimulatedDevice::Load(testing::SourcePath("assets/Scenarios/sample.json"), error);
    ASSERT_TRUE(device) << error.Message();
    const PhoneModel& m = device->Model();
    const int64_t t = 8'000'000'000;  // person, hand, table, wall and window in view
    const auto v = SplitNumbers(
        ReadText(fs::path(testing::SourcePath(kProfiles)) / "Calibrations" / m.Group() /
                 (ResourceGenerator::CalibrationKey("0", 1280, 720, "1", 640, 480) + ".txt")));
    ASSERT_EQ(v.size(), 22u);
    const CameraModel depthCam({v[4], v[5], v[6], v[7]}, 640, 480);
    const CameraModel colorCam({v[0], v[1], v[2], v[3]}, 1280, 720);
    RigidPose colorFromDepth;
    for (int i = 0; i < 9; ++i) colorFromDepth.rotation.m[i / 3][i % 3] = v[8 + i];
    colorFromDepth.translation = Vec3{v[17], v[18], v[19]} * 0.001;

    auto tof = device->CreateTofRenderer(0);
    auto color = device->CreateColorRenderer("0", 1280, 720);
    TofFrame frame;
    tof->Render(t, frame);
    std::vector<SurfaceLabel> depthLabels, colorLabels;
    tof->Labels(t, depthLabels);
    color->Labels(t, colorLabels);
    const RigidPose depthPose = tof->CameraPose(t);
    const RigidPose colorPose = depthPose * colorFromDepth.Inverse();
    const WorldState state = device->GetWorld().State(t);

    std::set<SurfaceKind> kinds;
    int checked = 0, occluded = 0;
    for (int y = 8; y < 472; y += 16) {
        for (int x = 8; x < 632; x += 16) {
            const SurfaceLabel label = depthLabels[y * 640 + x];
            // Away from silhouettes: the same surface all around.
            bool interior = true;
            for (int d : {-3, 3}) {
                interior = interior && depthLabels[(y + d) * 640 + x] == label &&
                           depthLabels[y * 640 + x + d] == label;
            }
            if (!interior || label.kind == SurfaceKind::Sky) continue;
            auto hit = device->GetWorld().HitTest(
                depthPose.translation, depthPose.ApplyDirection(depthCam.RayThrough(x, y)), state);
            ASSERT_TRUE(hit);
            const Vec3 pd = depthPose.Inverse().Apply(hit->point);
            const auto back = depthCam.Project(pd);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, x, 1e-6);
            EXPECT_NEAR(back->y, y, 1e-6);
            const int16_t d = static_cast<int16_t>(frame.depth[2 * (y * 640 + x)] |
                                                   (frame.depth[2 * (y * 640 + x) + 1] << 8));
            if (d != 0) {
                EXPECT_NEAR(d, pd.z * 1000, 4.0 + 0.02 * pd.z * 1000);
            }

            const auto pc = colorCam.Project(colorFromDepth.Apply(pd));
            ASSERT_TRUE(pc);
            const int cx = static_cast<int>(std::lround(pc->x)),
                      cy = static_cast<int>(std::lround(pc->y));
            if (cx < 3 || cy < 3 || cx >= 1277 || cy >= 717) continue;
            // The colour pixel's ray meets the scenario at the same point, unless something
            // nearer hides it from the colour camera (the cameras sit apart: parallax).
            const Vec3 toPoint = hit->point - colorPose.translation;
            auto seen = device->GetWorld().HitTest(
                colorPose.translation, colorPose.ApplyDirection(colorCam.RayThrough(pc->x, pc->y)),
                state);
            ASSERT_TRUE(seen);
            if (seen->distance < Length(toPoint) - 1e-3) {
                ++occluded;
                continue;
            }
            EXPECT_LT(Length(seen->point - hit->point), 1e-4) << "depth pixel " << x << "," << y;
            EXPECT_EQ(colorLabels[cy * 1280 + cx], label) << "depth pixel " << x << "," << y;
            kinds.insert(label.kind);
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_LT(occluded, checked / 5);
    for (SurfaceKind k : {SurfaceKind::Wall, SurfaceKind::Floor, SurfaceKind::Furniture,
                          SurfaceKind::Person, SurfaceKind::Hand}) {
        EXPECT_TRUE(kinds.count(k)) << "no point checked on kind " << static_cast<int>(k);
    }
}

// A phone whose depth comes from the AR platform only: its profile names the platform's first
// depth size and every AR depth size gets its calibration texts.
TEST(ResourceGenerator, ThePhoneWithoutAToFCameraUsesItsArDepthSizes) {
    const PhoneModel* m = PhoneModel::FindBuiltin("KD-3100");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->TofConfigurations().empty());
    ASSERT_TRUE(m->DaDorira());
    const auto files = ResourceGenerator::Generate({*m});
    const auto profile = nlohmann::json::parse(files.at("kd31_v1.0.0.json"));
    EXPECT_EQ(profile["defaultResolutionWidth"], "240");
    EXPECT_EQ(files.count("Calibrations/kd31/c0_640x480_c0_240x180.txt"), 1u);
    EXPECT_EQ(files.count("Calibrations/kd31/c0_640x480_c0_160x120.txt"), 1u);
}

}  // namespace
}  // namespace kvar::device
