#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/KvarTest.h"
#include "tests/ReferencePicture.h"

namespace KvApp::Testing {
namespace {

class DaDoriraScenes : public KvarTest {};

const std::string kMarkersScenario =
    std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_markers.json";

// The markers report of the run at `time` ("4.03"), or the empty text.
std::string MarkersAt(const std::string& out, const std::string& time) {
    const auto at = out.find("[Markers] t=" + time + "s");
    if (at == std::string::npos) return {};
    return out.substr(at, out.find('\n', at) - at);
}

using Rgb = std::array<double, 3>;

// A colour of the report ("centre (29, 61, 111)").
Rgb ReportedColour(const std::string& line, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(what + R"( \(([0-9]+), ([0-9]+), ([0-9]+)\))")))
        return {-1, -1, -1};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
}
Rgb JsonColour(const nlohmann::json& c) {
    return {c[0].get<double>(), c[1].get<double>(), c[2].get<double>()};
}

// How far apart two colours are in hue and saturation, whatever their brightness: the renderer
// shades a surface, it keeps its chromaticity.
double ChromaDistance(const Rgb& a, const Rgb& b) {
    const double sa = a[0] + a[1] + a[2], sb = b[0] + b[1] + b[2];
    double d = 0;
    for (int i = 0; i < 3; ++i) d += std::pow(a[i] / sa - b[i] / sb, 2);
    return std::sqrt(d);
}

// The first time stamp of a report, in ns.
double StampOf(const std::string& line) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(R"(time stamps ([0-9,]+) /)"))) return -1;
    return std::stod(std::regex_replace(std::string(m[1]), std::regex(","), ""));
}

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

TEST_F(DaDoriraScenes, RecognisedPicturesCarryMarkersWhileInViewAndThePanelButtonsAct) {
    const KvarResult run = Kvar({"--scene", "DaDoriraMarkers", "--scenario", kMarkersScenario,
                                 "--seconds", "7.2", "--png-every", "30", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    // The scene's data switches the markers on; the pictures come and go with the view.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=1\.03s markers 1: poster;)"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=4\.03s markers 0;)"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Markers\] t=6\.03s markers 1: painting;)"))) << run.out;
    // Both time stamps run, with group separators.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(t=3\.03s [^\n]*time stamps 3,000,000,000 / [1-9][0-9]{0,2}(,[0-9]{3})+)")))
        << run.out;
    EXPECT_EQ(run.out.find("AlertDialog:"), std::string::npos) << "the packaged calibration loads";

    const nlohmann::json scenario = nlohmann::json::parse(Read(kMarkersScenario));
    const nlohmann::json& still = scenario["phone"]["track"][0];  // held until the second key
    const Rgb floor = JsonColour(scenario["room"]["floor"]["color"]);
    const Rgb ceiling = JsonColour(scenario["room"]["ceiling"]["color"]);
    const Rgb walls = JsonColour(scenario["room"]["walls"]["color"]);
    Rgb poster{};
    for (const auto& box : scenario["boxes"])
        if (box["name"] == "poster print") poster = JsonColour(box["surface"]["color"]);
    auto floorLike = [&](const Rgb& c) {
        return ChromaDistance(c, floor) < ChromaDistance(c, ceiling);
    };

    // "Grab frames" while the phone holds still on the poster, before any rotation: the colour
    // grab is the camera picture as the sensor sees it, its centre the poster; the depth grab's
    // centre is the distance to the poster the phone looks at.
    const std::string first = MarkersAt(run.out, "1.03");
    ASSERT_FALSE(first.empty()) << run.out;
    EXPECT_NE(first.find("colour grab 480x640 shown"), std::string::npos) << first;
    EXPECT_NE(first.find("screen rotation unset"), std::string::npos) << first;
    const Rgb centre = ReportedColour(first, "centre");
    EXPECT_LT(ChromaDistance(centre, poster), ChromaDistance(centre, walls)) << first;
    EXPECT_FALSE(floorLike(ReportedColour(first, "bottom")))
        << "unturned, the floor runs along a side: " << first;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(DA Dorira depth ([0-9]+x[0-9]+):)")))
        << run.out;
    const std::string depthSize = m[1];
    ASSERT_TRUE(std::regex_search(
        first, m, std::regex(R"(depth grab ([0-9]+x[0-9]+) shown, centre ([0-9]+) mm)")))
        << first;
    EXPECT_EQ(m[1], depthSize) << "the grab has the ToF depth texture's size";
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance +=
            std::pow(still["look_at"][i].get<double>() - still["position"][i].get<double>(), 2);
    EXPECT_NEAR(std::stod(m[2]) / 1000, std::sqrt(distance), 0.03 * std::sqrt(distance)) << first;

    // "Set rotation", then "Grab frames" again: the grab is turned upright like the screen, the
    // floor along its bottom and the ceiling along its top.
    const std::string second = MarkersAt(run.out, "2.03");
    EXPECT_NE(second.find("screen rotation 3"), std::string::npos) << second;
    EXPECT_TRUE(floorLike(ReportedColour(second, "bottom"))) << second;
    EXPECT_FALSE(floorLike(ReportedColour(second, "top"))) << second;

    // "Time stamps" stops both texts between the reports at 3 and 4 s of the world's clock and
    // the second tap starts them again before 6 s, when they show that frame's time again.
    const double stopped = StampOf(MarkersAt(run.out, "4.03"));
    EXPECT_GT(stopped, 3.03e9);
    EXPECT_LT(stopped, 4.0e9);
    EXPECT_EQ(StampOf(MarkersAt(run.out, "5.03")), stopped) << "still stopped a second later";
    EXPECT_EQ(StampOf(MarkersAt(run.out, "6.03")), 6.0e9) << "running again";

    ExpectLikeReference(Out() / "frame_00030.png", "dadorira/markers_00030.png");
    ExpectLikeReference(Out() / "frame_00060.png", "dadorira/markers_00060.png");
}

// The same scene on an app package whose calibration texts for the phone are broken: the depth
// connector falls back to the built-in calibration quietly, and the ToF stream's own start
// tells the reporter, whose dialog names the colour size and the platform's depth size.
TEST_F(DaDoriraScenes, ABrokenCalibrationShowsTheSettingsDialogOnce) {
    MakeAssets();
    namespace fs = std::filesystem;
    const fs::path profiles = assets / "Resources" / "DeviceProfiles";
    fs::remove(profiles);
    fs::copy(fs::path(KVAR_SOURCE_DIR) / "assets/Resources/DeviceProfiles", profiles,
             fs::copy_options::recursive);
    const std::string model = nlohmann::json::parse(Read(kMarkersScenario))["device"]["model"];
    std::string group;
    std::istringstream table(Read(profiles / "modelgroup.txt"));
    for (std::string line; std::getline(table, line);)
        if (line.substr(line.find(',') + 1) == model) group = line.substr(0, line.find(','));
    ASSERT_FALSE(group.empty()) << model;
    int broken = 0;
    for (const auto& entry : fs::directory_iterator(profiles / "Calibrations" / group)) {
        std::ofstream(entry.path(), std::ios::trunc) << "0.5, 0.5\n";
        ++broken;
    }
    ASSERT_GT(broken, 0);

    const KvarResult run =
        Kvar({"--scene", "DaDoriraMarkers", "--scenario", kMarkersScenario, "--seconds", "1.5"});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(DA Dorira depth ([0-9]+x[0-9]+):)")))
        << run.out;
    const std::regex dialog(
        "AlertDialog: failed to load settings for color [1-9][0-9]*x[1-9][0-9]* depth " +
        std::string(m[1]) + "\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), dialog),
                            std::sregex_iterator()),
              1)
        << run.out;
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
