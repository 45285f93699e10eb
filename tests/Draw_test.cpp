// kvar --scene Draw on the marks scenario: the scenario hand draws the six marks in the pen pose
// through the hand stream, the hand brush and the mark camera, and each is recognised; the
// rigged hand and its skeleton are drawn meanwhile.
#include <regex>

#include <nlohmann/json.hpp>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

class Draw : public KvarTest {};

TEST_F(Draw, TheSixMarksDrawnInTheAirAreRecognisedInTurn) {
    const std::string scenario = std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/draw_marks.json";
    const double duration = nlohmann::json::parse(Read(scenario))["duration"].get<double>();
    // Over a thousand frames of the phone's screen: more than the runner's usual two minutes.
    const KvarResult run = KvarRunner::Run({"--device-root", DeviceRoot().string(), "--scene", "Draw", "--scenario",
                                            scenario, "--seconds", std::to_string(static_cast<int>(duration) + 1),
                                            "--png-every", "300", "--out", Out().string()},
                                           {}, 600);
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    std::vector<std::string> marks;
    const std::regex line(R"(\[MarkReport\] t=[0-9.]+s mark ([A-Za-z]+), score ([0-9.]+))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        marks.push_back((*it)[1].str());
        EXPECT_GT(std::stod((*it)[2].str()), 0.5) << (*it)[0].str();
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"Circle", "Triangle", "ReverseTriangle", "Eight", "Star", "Heart"}))
        << run.out;
    // The pictures show the rigged hand with its joints and bones while it draws.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[HandDisplay\] t=[0-9.]+s right hand: rigged, alpha 1\.00, [^\n]*skeleton drawn)")))
        << run.out;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Out()))
        pictures += entry.path().extension() == ".png";
    EXPECT_GE(pictures, 3) << "the run's pictures";
}

}  // namespace
}  // namespace KvApp::Testing
