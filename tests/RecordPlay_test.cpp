// kvar --record DIR and --play DIR: the framework records the ToF and colour streams through
// the SDK's record property, and the managers play the recording back through their player
// streams, frame for frame.
#include <nlohmann/json.hpp>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

namespace fs = std::filesystem;

// Recordings are checked through their files on the host, under the device root, rather than
// through what kvar prints about them.
class RecordPlay : public KvarTest {
protected:
    // A missing manifest reads as empty text, which the parser rejects with an exception, so the
    // test fails there.
    nlohmann::json Manifest(const std::string& phoneFolder) const {
        return nlohmann::json::parse(Read(Phone(phoneFolder) / "manifest.json"));
    }
    // The bytes of every channel of frame `index` of a recording.
    std::vector<std::string> Frame(const std::string& phoneFolder, const nlohmann::json& manifest,
                                   std::size_t index) const {
        // Channels keep the manifest's order and hold contents only. Two frames are therefore
        // equal when they have the same number of channels with the same bytes, whatever their
        // files are called.
        std::vector<std::string> channels;
        for (const auto& c : manifest["frames"][index]["channels"])
            channels.push_back(Read(Phone(phoneFolder) / c["file"].get<std::string>()));
        return channels;
    }
    KvarResult Record(const std::string& folder, int frames) {
        return Kvar({"--scene", "Streams", "--frames", std::to_string(frames), "--record", folder});
    }
};

TEST_F(RecordPlay, ARecordedRunPlaysBackFrameForFrame) {
    const KvarResult recorded = Record("/sdcard/walk", 20);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.Text();
    EXPECT_NE(recorded.out.find("kvar: recorded 20 tof frames into /sdcard/walk/tof"),
              std::string::npos)
        << recorded.out;
    EXPECT_NE(recorded.out.find("kvar: recorded 20 color frames into /sdcard/walk/color"),
              std::string::npos);

    // Played for longer than it lasts, and recorded again by the framework as it plays.
    const KvarResult played = Kvar({"--scene", "Streams", "--frames", "45", "--play",
                                    "/sdcard/walk", "--record", "/sdcard/again"});
    ASSERT_EQ(played.exitCode, 0) << played.Text();
    EXPECT_NE(played.out.find("kvar: the ToF manager plays /sdcard/walk/tof"), std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("kvar: the colour manager plays /sdcard/walk/color"),
              std::string::npos);
    EXPECT_NE(played.out.find("ToF stream started, depth 320x240"), std::string::npos);
    // 76800 is one sample for each pixel of the 320x240 depth picture.
    EXPECT_NE(played.out.find("ToF 30.00 frames/s (76800 depth samples), colour 30.00 frames/s"),
              std::string::npos)
        << "the managers receive the recording's frames at its pace";

    for (const std::string stream : {"tof", "color"}) {
        SCOPED_TRACE(stream);
        const auto original = Manifest("/sdcard/walk/" + stream);
        const auto again = Manifest("/sdcard/again/" + stream);
        EXPECT_EQ(again["properties"], original["properties"]);
        const std::size_t n = original["frames"].size();
        // Fatal, because `n` is the divisor and an index below: an empty recording would otherwise
        // mean a division by zero.
        ASSERT_EQ(n, 20u);
        ASSERT_EQ(again["frames"].size(), 45u) << "the playback repeats";
        for (std::size_t k = 0; k < again["frames"].size(); ++k) {
            // The 45 played frames are two full passes of 20 and 5 more, so played frame 25 must
            // equal original frame 5, and the last one, 44, original frame 4.
            EXPECT_EQ(Frame("/sdcard/again/" + stream, again, k),
                      Frame("/sdcard/walk/" + stream, original, k % n))
                << "frame " << k;
        }
        EXPECT_EQ(again["frames"][0]["timestamp"], original["frames"][0]["timestamp"]);
        // Frame 20 carries the picture of frame 0 again, yet its time must lie after that of frame
        // 19; a player that restarted the clock with the pictures would fail here.
        EXPECT_GT(again["frames"][n]["timestamp"], original["frames"][n - 1]["timestamp"])
            << "time goes on across the repeat";
    }
}

TEST_F(RecordPlay, BadFoldersAndRecordingsAreRefusedWithTheirReason) {
    // The cases below share this recording: some are refused because it exists, and the broken
    // copy is made from it.
    ASSERT_EQ(Record("/sdcard/walk", 8).exitCode, 0);
    // A copy whose manifest holds a number out of range.
    fs::copy(Phone("/sdcard/walk"), Phone("/sdcard/broken"), fs::copy_options::recursive);
    auto manifest = Read(Phone("/sdcard/broken/tof") / "manifest.json");
    const auto at = manifest.find("\"timestamp\":");
    ASSERT_NE(at, std::string::npos);
    // The searched key with its quotes and colon is 12 characters long, so the text goes in right
    // before the old value. The result reads "timestamp":1e999,"x":old value, which is still
    // well-formed JSON; what is wrong is the number, too large for a double.
    manifest.insert(at + 12, "1e999,\"x\":");
    Write(Phone("/sdcard/broken/tof") / "manifest.json", manifest);

    // Exit code 2 goes with arguments that are wrong in themselves, such as a relative folder, a
    // path with ".." or one folder for both options. Exit code 1 goes with arguments that are well
    // formed but meet the wrong contents on the phone.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"--record", "/sdcard/walk"},
         1,
         "kvar: --record: /sdcard/walk holds a recording already (/sdcard/walk/tof)"},
        {{"--play", "/sdcard/nothing"},
         1,
         "kvar: --play: /sdcard/nothing holds no recording (no tof or color folder)"},
        {{"--play", "/sdcard/broken"},
         1,
         "/sdcard/broken/tof/manifest.json: frames[0].timestamp: is a number out of range: 1e999"},
        {{"--record", "rec"}, 2, "--record needs a folder of the simulated phone"},
        {{"--play", "/sdcard/../walk"}, 2, "--play needs a folder of the simulated phone"},
        {{"--play", "/sdcard/walk", "--record", "/sdcard/walk"}, 2, "name the same folder"},
    };
    // All cases run on one device root, so a refused run must leave the recording alone for those
    // after it. The checks are not fatal: one failing case, named by its trace, doesn't hide the
    // others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> args = {"--scene", "Streams", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KvarResult r = Kvar(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.Text();
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.Text();
    }
}

}  // namespace
}  // namespace KvApp::Testing
