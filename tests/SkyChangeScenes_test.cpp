// The sky scenes on the scenarios whose hand snaps at 2 s (and at 6 s): the sky-change scene (the
// facade's sky record mixed in the effect camera, recorded by the panel), the two sky
// demonstrations (the depth SDK's colour stream on the ToF phone, DA Dorira's camera on the
// KD-3100, in both picture forms) and the sky viewer. Each run's log and pictures: the
// room's window shows the camera's sky until a snap, the replacement sky after it, and the
// rest of the room stays the camera picture.
#include <regex>

#include "engine/render/ImageIO.h"
#include "tests/KvarTest.h"
#include "tests/ReferencePicture.h"

namespace KvApp::Testing {
namespace {

enum class Seen { CameraSky, Sunset, Whale, Blue, Wall };

const char* Name(Seen s) {
    switch (s) {
        case Seen::CameraSky: return "the camera's sky";
        case Seen::Sunset: return "the sunset";
        case Seen::Whale: return "the whale";
        case Seen::Blue: return "the viewer's blue";
        case Seen::Wall: return "the grey wall";
    }
    return "";
}

bool Looks(const Engine::Image& image, int x, int y, Seen seen) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    const int r = image.rgba[at], g = image.rgba[at + 1], b = image.rgba[at + 2];
    switch (seen) {
        case Seen::CameraSky: return b > r + 20 && b > 120;
        case Seen::Sunset: return r > 200 && r > b + 80;
        case Seen::Whale: return b > r && r < 60 && g < 60;
        case Seen::Blue: return b > 180 && r < 90;
        case Seen::Wall: return std::abs(r - b) < 60 && r > 60;
    }
    return false;
}

struct Look {
    const char* frame;
    int x, y;
    Seen seen;
};

struct SceneCase {
    const char* scene;
    const char* scenario;
    const char* seconds;
    std::vector<const char*> logged;  // in this order
    std::vector<Look> looks;
    const char* referenceFrame;  // compared with tests/data/sky/<scene>.png; none: not compared
};

class SkyChangeScenes : public KvarTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SkyChangeScenes, SnapsBringTheReplacementSkyIntoTheWindow) {
    const SceneCase& c = GetParam();
    const KvarResult run =
        Kvar({"--scene", c.scene, "--scenario", std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/" + c.scenario,
              "--seconds", c.seconds, "--png-every", "45", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    std::size_t from = 0;
    for (const char* pattern : c.logged) {
        std::smatch m;
        const std::string rest = run.out.substr(from);
        ASSERT_TRUE(std::regex_search(rest, m, std::regex(pattern))) << pattern << "\n" << run.out;
        from += static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    for (const auto& look : c.looks) {
        SCOPED_TRACE(std::string(look.frame) + " at " + std::to_string(look.x) + "," + std::to_string(look.y));
        const auto image = Engine::ImageIO::ReadPng(Out() / look.frame);
        ASSERT_TRUE(image);
        EXPECT_TRUE(Looks(*image, look.x, look.y, look.seen)) << "expected " << Name(look.seen);
    }
    if (c.referenceFrame) ExpectLikeReference(Out() / c.referenceFrame, std::string("sky/") + c.scene + ".png");
}

// Points of the 1080 x 2340 pictures: inside the window's sky, on the whale's place in it, and
// on the wall below the window.
INSTANTIATE_TEST_SUITE_P(
    SkyScenes, SkyChangeScenes,
    ::testing::Values(
        SceneCase{"SkyChangeTour",
                  "tof_sky.json",
                  "6.2",
                  {R"(\[SkyScene\] t=3\.2s sky alpha 0\.00, sky share 0\.[1-9][0-9], whale hidden, textures bound)",
                   R"(\[Whale\] t=3\.[0-9]s snap: the sky fades in, the whale appears)",
                   R"(\[SkyScene\] t=5\.2s sky alpha 1\.00, sky share 0\.[1-9][0-9], whale shown)"},
                  {{"frame_00090.png", 298, 1163, Seen::CameraSky},
                   {"frame_00090.png", 641, 1126, Seen::CameraSky},
                   {"frame_00180.png", 298, 1163, Seen::Sunset},
                   {"frame_00180.png", 641, 1126, Seen::Whale},
                   {"frame_00180.png", 448, 1865, Seen::Wall}},
                  "frame_00180.png"},
        SceneCase{"SkyDemoTofTour",
                  "tof_sky.json",
                  "4.6",
                  {R"(\[SkyDemo\] t=3\.2s segmented [0-9]+ times, picture 1280x720, sky alpha 0\.00)",
                   R"(\[SkyDemo\] t=4\.2s segmented [0-9]+ times, picture 1280x720, sky alpha 1\.00)"},
                  {{"frame_00090.png", 522, 1044, Seen::CameraSky},
                   {"frame_00135.png", 522, 1044, Seen::Sunset},
                   {"frame_00135.png", 373, 1298, Seen::Wall}},
                  "frame_00135.png"},
        SceneCase{"SkyDemoDaDorira",
                  "dadorira_sky.json",
                  "4.6",
                  {R"(\[SkyDemo\] t=2\.0s segmented [0-9]+ times, picture 640x480, sky alpha 0\.00)",
                   R"(\[SkyDemo\] t=4\.0s segmented [0-9]+ times, picture 640x480, sky alpha 1\.00)"},
                  {{"frame_00090.png", 343, 970, Seen::CameraSky},
                   {"frame_00135.png", 343, 970, Seen::Sunset},
                   {"frame_00135.png", 343, 1268, Seen::Wall}},
                  nullptr},
        SceneCase{"SkyDemoDaDoriraYUV",
                  "dadorira_sky.json",
                  "4.6",
                  {R"(\[SkyDemo\] t=4\.0s segmented [0-9]+ times, picture 640x480, sky alpha 1\.00)"},
                  {{"frame_00090.png", 343, 970, Seen::CameraSky},
                   {"frame_00135.png", 343, 970, Seen::Sunset},
                   {"frame_00135.png", 343, 1268, Seen::Wall}},
                  nullptr},
        SceneCase{"SkyTestTour",
                  "tof_sky.json",
                  "4.6",
                  {R"(\[SkyTest\] t=2\.2s record with a picture, textures bound)"},
                  {{"frame_00135.png", 597, 1134, Seen::Blue}, {"frame_00135.png", 448, 1865, Seen::Wall}},
                  nullptr}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace KvApp::Testing
