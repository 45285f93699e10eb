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
    ExpectLikeReference(Out() / "frame_00072.png", "dadorira/planes_00072.png");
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
    ExpectLikeReference(Out() / "frame_00040.png", "dadorira/pointcloud_00040.png");
}

TEST_F(DaDoriraScenes, PreviewShowsEveryPlaneAndLogosOnTaps) {
    const KvarResult run = Kvar({"--scene", "DaDoriraPreview", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_planes.json", "--seconds",
                                 "2.4"});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Trackables\] t=2\.03s [^\n]*tracked planes [4-9], logos 3)")))
        << run.out;
}

TEST_F(DaDoriraScenes, RecognisedPicturesCarryMarkersWhileInView) {
    const KvarResult run = Kvar({"--scene", "DaDoriraMarkers", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_markers.json", "--seconds",
                                 "7.2", "--png-every", "30", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    // The scene's data switches the markers on; the pictures come and go with the view.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=1\.03s markers 1: poster;)"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=4\.03s markers 0;)"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=6\.03s markers 1: painting;)"))) << run.out;
    // Both time stamps run, with group separators.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(t=3\.03s [^\n]*time stamps 3,000,000,000 / [1-9][0-9]{0,2}(,[0-9]{3})+)")))
        << run.out;
    ExpectLikeReference(Out() / "frame_00030.png", "dadorira/markers_00030.png");
}

// The video body sample in a room without people: the bodies are those of the packaged
// recording's world, walking in and stopping, drawn over the video's picture.
TEST_F(DaDoriraScenes, VideoBodySampleTracksThePeopleOfTheRecording) {
    const KvarResult run = Kvar({"--scene", "VideoBodies", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_planes.json", "--frames",
                                 "90", "--png-every", "45", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_EQ(run.Text().find("couldn't be opened"), std::string::npos) << run.Text();
    // Still walking in at 1 s of the run (2 s of the recording), stopped in the middle by 2 s.
    EXPECT_NE(run.out.find("[BodyReport] t=1.03s bodies 1 tracked, neck (0.64, 1.48, 1.90)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("[BodyReport] t=2.03s bodies 1 tracked, neck (0.09, 1.49, 1.90)"), std::string::npos)
        << run.out;
    ExpectLikeReference(Out() / "frame_00045.png", "dadorira/video_bodies_00045.png");
    ExpectLikeReference(Out() / "frame_00090.png", "dadorira/video_bodies_00090.png");
}

}  // namespace
}  // namespace KvApp::Testing
