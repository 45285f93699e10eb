// The SDK's sample scene on the KD-3100 with two people facing the phone: the scenario's taps
// turn the streams and visualisers on and save the body data twice (at once, then after the
// 3-second timer); the run logs where it saved, the files hold what the screen promised, and
// the debug screen looks as the reference shows.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/KvarTest.h"
#include "tests/ReferencePicture.h"

namespace KvApp::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBodyData = "/storage/emulated/0/Android/data/com.kvar.ar/files/bodydata";
// The KD-3100's AR depth configuration that the connector feeds to the ToF stream.
constexpr std::uintmax_t kDepthBytes = 240u * 180u * 2u;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) out.push_back(line);
    return out;
}

class DaDoriraSample : public KvarTest {};

TEST_F(DaDoriraSample, TapsTurnTheStreamsOnAndBothSavesWriteTheDepthFrameAndTheSkeletons) {
    // The developer's log level, so that the SDK's Debug lines show.
    Write(Phone("/data/local/tmp/vantrix/config/vantrix_log_settings"), "loglevel=debug");
    const KvarResult run = Kvar({"--scene", "DaDoriraSample", "--scenario",
                                 std::string(KVAR_SOURCE_DIR) + "/assets/Scenarios/dadorira_sample.json", "--seconds",
                                 "7.5", "--png-every", "45", "--out", Out().string()});
    ASSERT_EQ(run.exitCode, 0) << run.Text();
    // The KD-3100's framework has no mesh stream: its failure is logged, and the hand stream
    // after it still starts with ToF.
    const auto meshFailed = run.out.find("[HANDLED] ApiException : the phone model has no ToF configuration");
    ASSERT_NE(meshFailed, std::string::npos) << run.Text();
    EXPECT_NE(run.out.find("VantrixHandManager trying start stream #0", meshFailed), std::string::npos) << run.Text();

    const std::regex rawLine("Raw depth data saved to: (" + std::string(kBodyData) + "/[0-9]{8}-[0-9]{9}(_[0-9]+)?\\.raw)");
    std::vector<std::string> raws;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), rawLine); it != std::sregex_iterator(); ++it)
        raws.push_back((*it)[1]);
    ASSERT_EQ(raws.size(), 2u) << run.Text();
    EXPECT_EQ(run.out.find("Failed to save"), std::string::npos) << run.Text();
    const std::string csvLine = "CSV joint data saved to: " + std::string(kBodyData) + "/skeleton.csv";
    const auto first = run.out.find(csvLine);
    ASSERT_NE(first, std::string::npos) << run.Text();
    EXPECT_NE(run.out.find(csvLine, first + 1), std::string::npos) << "both saves wrote the CSV";

    for (const std::string& raw : raws) {
        SCOPED_TRACE(raw);
        ASSERT_TRUE(fs::is_regular_file(Phone(raw)));
        EXPECT_EQ(fs::file_size(Phone(raw)), kDepthBytes);
    }
    const auto lines = Lines(Read(Phone(std::string(kBodyData) + "/skeleton.csv")));
    ASSERT_EQ(lines.size(), 3u) << "the header and one line per save";
    EXPECT_EQ(lines[0].rfind("Timestamp,0_Head_Top_X,0_Head_Top_Y,0_Head_Top_Z,0_Neck_X,", 0), 0u);
    EXPECT_NE(lines[0].find(",1_Left_Toe_X,1_Left_Toe_Y,1_Left_Toe_Z,"), std::string::npos);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].substr(0, 40));
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 1 + 2 * 23 * 3);
        EXPECT_TRUE(std::regex_search(lines[i], std::regex("^[0-9]{8}-[0-9]{9},-?[0-9]")))
            << "the stamp, then the first body's head seen";
    }

    // During the countdown: the debug screen with the streams on and "1" in the message.
    ExpectLikeReference(Out() / "frame_00180.png", "dadorira/sample_00180.png");
}

}  // namespace
}  // namespace KvApp::Testing
