#include <regex>

#include "tests/KvarTest.h"
#include "tests/ReferencePicture.h"

namespace KvApp::Testing {
namespace {

class DaDoriraScenes : public KvarTest {};

TEST_F(DaDoriraScenes, PlanesCarryLabelsAndTapsLeaveLogos) {
    const KvarResult run = Kvar({"--scene", "DaDoriraPlanes", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_planes.json", "--seconds",
                                 "2.4", "--png-every", "36", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_NE(run.out.find("[PlaneDemo] planes on: Unlimited"), std::string::npos) << run.out;
    for (const char* tap : {"s tap on the floor at", "s tap on the table at", "s tap on the wall at"})
        EXPECT_NE(run.out.find(tap), std::string::npos) << tap;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[PlaneDemo\] t=2\.07s planes [4-9]: floor [^;]*table[^;]*wall[^;]*; taps on planes 3)")))
        << run.out;
    EXPECT_EQ(run.out.find("can't hit"), std::string::npos);
    ExpectLikeReference(Out() / "frame_00072.png", "planes_00072.png");
}

TEST_F(DaDoriraScenes, PointCloudAndSceneMeshAreDrawn) {
    const KvarResult run = Kvar({"--scene", "DaDoriraPointCloud", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_planes.json", "--frames",
                                 "40", "--png-every", "40", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m,
                                  std::regex(R"(\[Trackables\] t=1\.03s points ([0-9]+); scene mesh ([0-9]+) vertices, ([0-9]+) triangles)")))
        << run.out;
    EXPECT_GT(std::stoi(m[1]), 500);
    EXPECT_GT(std::stoi(m[2]), 500);
    EXPECT_GT(std::stoi(m[3]), 500);
    ExpectLikeReference(Out() / "frame_00040.png", "pointcloud_00040.png");
}

TEST_F(DaDoriraScenes, PreviewShowsEveryPlaneAndLogosOnTaps) {
    const KvarResult run = Kvar({"--scene", "DaDoriraPreview", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_planes.json", "--seconds",
                                 "2.4"});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Trackables\] t=2\.03s [^\n]*tracked planes [4-9], logos 3)")))
        << run.out;
}

}  // namespace
}  // namespace KvApp::Testing
