// The SDK facade's own scenes on the app's road (the app manager loads the SDK object, a tour
// runs the scene): the debug panel on the AR platform's planes, and air drawing through the
// facade's HandDraw and its mark result.
#include <regex>

#include <nlohmann/json.hpp>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

class FacadeScenes : public KvarTest {
protected:
    // The panel tour on the AR platform's phone: 540 frames, 9 s at the panel's 60 frames a second.
    KvarResult PanelTour(const std::string& scenario) {
        return Kvar({"--scene", "FacadePanelTour", "--scenario",
                     std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/" + scenario, "--frames", "540"});
    }
};

// The facade's plane generator, on the SDK object, draws the planes the platform finds once the
// panel scene's configuration switches planes on; the scenario's taps on the floor, the table
// and the wall reach the panel, which shows each tapped plane's size, z extent first.
TEST_F(FacadeScenes, ThePanelShowsTheSizeOfEachTappedPlane) {
    const KvarResult run = PanelTour("dadorira_planes.json");
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Panel\] t=[0-9.]+s planes [1-9][0-9]*, plane under the centre True, bodies 0)")))
        << run.out;
    std::vector<std::string> sizes;
    const std::regex line(R"(\[Panel\] t=[0-9.]+s plane size: (.*))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it)
        sizes.push_back((*it)[1].str());
    ASSERT_EQ(sizes.size(), 4u) << "each tap hit a plane\n" << run.out;
    for (const std::string& size : sizes)
        EXPECT_TRUE(std::regex_match(size, std::regex(R"(plane z:[0-9.]+  Plane x: [0-9.]+)"))) << size;
    EXPECT_EQ(run.out.find("can't hit"), std::string::npos);
    // Each plane is spawned once, though the panel's 60 frames a second see each camera frame twice.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[Panel\] t=1\.[0-9]+s planes 3,)"))) << run.out;
}

// The panel stays across the scene load; in the body scene the facade's body generator, on the
// SDK object, follows the person who walks in.
TEST_F(FacadeScenes, ThePanelFollowsTheFacadesBodiesInTheNextScene) {
    const KvarResult run = PanelTour("dadorira_body.json");
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    const std::size_t loaded = run.out.find("closed FacadePanel; loading FacadePanelBody");
    ASSERT_NE(loaded, std::string::npos) << run.out;
    const std::string after = run.out.substr(loaded);
    EXPECT_TRUE(std::regex_search(after, std::regex(R"(\[Panel\] t=[0-9.]+s planes 0, plane under the centre False, bodies 1)")))
        << run.out;
    EXPECT_NE(after.find("the SDK streams and the AR session are closed"), std::string::npos) << run.out;
}

// The scenario hand draws the six marks in the pen pose; the facade's HandDraw draws them into
// its line camera's picture and the facade's mark result names each in turn.
TEST_F(FacadeScenes, TheFacadesHandDrawRecognisesTheSixMarksInTurn) {
    const std::string scenario = std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/draw_marks.json";
    const double duration = nlohmann::json::parse(Read(scenario))["duration"].get<double>();
    const KvarResult run = KvarRunner::Run({"--device-root", DeviceRoot().string(), "--scene", "FacadeDrawTour",
                                            "--scenario", scenario, "--seconds",
                                            std::to_string(static_cast<int>(duration) + 2)},
                                           {}, 600);
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    std::vector<std::string> marks;
    const std::regex line(R"(\[FacadeDraw\] t=[0-9.]+s mark ([A-Za-z]+), score ([0-9.]+))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        marks.push_back((*it)[1].str());
        EXPECT_GT(std::stod((*it)[2].str()), 0.5) << (*it)[0].str();
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"Circle", "Triangle", "ReverseTriangle", "Eight", "Star", "Heart"}))
        << run.out;
}

}  // namespace
}  // namespace KvApp::Testing
