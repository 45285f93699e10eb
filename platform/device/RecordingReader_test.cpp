/*
 * Tests the recording writer and reader together on real folders below the temporary directory.
 * The fixture gives each test a folder of its own and a helper that writes a small valid
 * recording, which the reader tests then damage, link to or extend. One test goes the whole way
 * from rendered frames through the writer and back. Refusals are checked by their message as well
 * as by the result, so that a case cannot pass because some unrelated check failed first.
 */
#include "platform/device/RecordingReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/RecordingWriter.h"
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {
namespace {

namespace fs = std::filesystem;

// Process id and test name together make the folder unique, so tests running in parallel processes
// do not touch each other's files. The helpers work on paths below root_, and TearDown removes the
// whole tree.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kvar-recording-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left; the writer needs a
        // path that does not exist yet.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes a small recording of two frames of two channels.
    std::string WriteSmall(const std::string& name = "rec") {
        // Tests rely on the exact result: 000000.depth_data.raw holds 1 2 3 4,
        // 000001.depth_data.raw holds 5 6 7 8, and the confidence files have the two buffers
        // swapped. Every file is 4 bytes long and the time stamps are 10 and 20.
        std::string error;
        const std::string path = (root_ / name).string();
        auto w = RecordingWriter::Create(path, "tof", {"depth_data", "confidence_data"},
                                         {{"width", 2}}, error);
        EXPECT_TRUE(w) << error;
        const std::vector<uint8_t> a{1, 2, 3, 4}, b{5, 6, 7, 8};
        EXPECT_TRUE(w->Add(10, {a, b}, error)) << error;
        EXPECT_TRUE(w->Add(20, {b, a}, error)) << error;
        EXPECT_TRUE(w->Finish(error)) << error;
        return path;
    }

    // Used with SaveManifest to change one field of a valid manifest and write it back, which
    // leaves the changed field as the only defect.
    nlohmann::json Manifest(const std::string& path) {
        std::ifstream in(fs::path(path) / "manifest.json");
        return nlohmann::json::parse(in);
    }
    void SaveManifest(const std::string& path, const nlohmann::json& m) {
        std::ofstream(fs::path(path) / "manifest.json", std::ios::trunc) << m.dump();
    }

    fs::path root_;
};

// Frames rendered by the device, recorded and played back, come back byte for byte.
TEST_F(Recording, RecordThenPlayBackGivesIdenticalFrames) {
    ScenarioError serr;
    auto device = SimulatedDevice::Load(testing::SourcePath("assets/Scenarios/sample.json"), serr);
    ASSERT_TRUE(device) << serr.Message();
    auto tof = device->CreateTofRenderer(2);
    const FrameSchedule schedule = device->Schedule(StreamKind::Tof, 30);
    std::string error;
    const std::string path = (root_ / "tof").string();
    auto w = RecordingWriter::Create(path, "tof",
                                     {kDepthChannel, kConfidenceChannel, kPointCloudChannel},
                                     {{"uid", 2}, {"width", 240}, {"height", 180}}, error);
    ASSERT_TRUE(w) << error;
    std::vector<TofFrame> written;
    for (const FrameTick& t : schedule.Due(-1, 400'000'000)) {
        TofFrame f;
        tof->Render(t.timestampNs, f);
        ASSERT_TRUE(w->Add(static_cast<uint64_t>(f.timestampNs),
                           {f.depth, f.confidence, f.pointCloud}, error))
            << error;
        // Moved only after Add has returned, since the spans handed to Add point into these
        // vectors.
        written.push_back(std::move(f));
    }
    ASSERT_TRUE(w->Finish(error)) << error;

    auto r = RecordingReader::Open(path, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Stream(), "tof");
    EXPECT_EQ(r->Properties()["uid"], 2);
    EXPECT_EQ(r->Channels(),
              (std::vector<std::string>{kDepthChannel, kConfidenceChannel, kPointCloudChannel}));
    ASSERT_EQ(r->FrameCount(), written.size());
    // The comparison uses the frames kept in memory, not a second rendering, so it tests the
    // recording alone.
    for (size_t i = 0; i < written.size(); ++i) {
        std::vector<std::vector<uint8_t>> ch;
        ASSERT_TRUE(r->ReadFrame(i, ch, error)) << error;
        EXPECT_EQ(r->Timestamp(i), static_cast<uint64_t>(written[i].timestampNs));
        EXPECT_EQ(ch[0], written[i].depth);
        EXPECT_EQ(ch[1], written[i].confidence);
        EXPECT_EQ(ch[2], written[i].pointCloud);
    }
}

TEST_F(Recording, WriterRefusesBadInput) {
    std::string error;
    const std::string path = WriteSmall();
    EXPECT_FALSE(RecordingWriter::Create(path, "tof", {"depth_data"}, {}, error));  // exists
    EXPECT_FALSE(RecordingWriter::Create((root_ / "x").string(), "tof", {"../up"}, {}, error));
    auto w = RecordingWriter::Create((root_ / "y").string(), "tof", {"depth_data"}, {}, error);
    ASSERT_TRUE(w);
    const std::vector<uint8_t> a{1};
    EXPECT_TRUE(w->Add(50, {a}, error));
    // The refused frame leaves the last time stamp at 50. The next call, at 60, is therefore in
    // order and has only its channel count wrong.
    EXPECT_FALSE(w->Add(40, {a}, error));     // time going back
    EXPECT_FALSE(w->Add(60, {a, a}, error));  // channel count
}

// Every defect of a recording is refused when it is opened, with the file and field named.
TEST_F(Recording, ReaderRefusesDefectiveRecordings) {
    // One way to spoil a valid recording: damage receives the folder's path and changes the
    // manifest or a file, and expected is the text that shows the intended check fired.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"no manifest", [&](const std::string& p) { fs::remove(fs::path(p) / "manifest.json"); },
         "manifest.json"},
        {"bad json",
         [&](const std::string& p) {
             std::ofstream(fs::path(p) / "manifest.json", std::ios::trunc) << "{";
         },
         "invalid JSON"},
        {"wrong format",
         [&](const std::string& p) {
             auto m = Manifest(p);
             m["format"] = "other";
             SaveManifest(p, m);
         },
         "format"},
        {"file outside the folder",
         [&](const std::string& p) {
             auto m = Manifest(p);
             m["frames"][0]["channels"][0]["file"] = "../secret";
             SaveManifest(p, m);
         },
         "frames[0].channels[0].file"},
        {"hidden name",
         [&](const std::string& p) {
             auto m = Manifest(p);
             m["frames"][1]["channels"][1]["file"] = ".profile";
             SaveManifest(p, m);
         },
         "frames[1].channels[1].file"},
        {"file listed twice",
         [&](const std::string& p) {
             auto m = Manifest(p);
             // Both files are 4 bytes long, so the listed size still fits and only the repeated
             // name is wrong. The first use is accepted and the second one is reported.
             m["frames"][1]["channels"][0]["file"] = m["frames"][0]["channels"][0]["file"];
             SaveManifest(p, m);
         },
         "listed twice"},
        {"size mismatch",
         [&](const std::string& p) {
             auto m = Manifest(p);
             // The file holds 4 bytes, so a listed 5 disagrees with the disk while staying far
             // below the size limit.
             m["frames"][0]["channels"][1]["size"] = 5;
             SaveManifest(p, m);
         },
         "frames[0].channels[1].size"},
        {"missing frame file",
         [&](const std::string& p) { fs::remove(fs::path(p) / "000001.confidence_data.raw"); },
         "000001.confidence_data.raw"},
        {"symlinked frame file",
         [&](const std::string& p) {
             // The link leads to the original file with its correct 4 bytes; a reader that
             // followed it would find nothing to object to.
             const fs::path f = fs::path(p) / "000000.depth_data.raw";
             fs::rename(f, root_ / "elsewhere.raw");
             fs::create_symlink(root_ / "elsewhere.raw", f);
         },
         "symbolic link"},
        {"channel count",
         [&](const std::string& p) {
             auto m = Manifest(p);
             // Leaves one entry in a frame of a recording that declares two channels.
             m["frames"][0]["channels"].erase(1);
             SaveManifest(p, m);
         },
         "frames[0].channels"},
        {"time going back",
         [&](const std::string& p) {
             auto m = Manifest(p);
             // The first frame is at 10, so 1 in the second one goes back in time.
             m["frames"][1]["timestamp"] = 1;
             SaveManifest(p, m);
         },
         "frames[1].timestamp"},
        {"negative size",
         [&](const std::string& p) {
             auto m = Manifest(p);
             // Sizes are unsigned in the reader; the sign has to be refused while parsing, before
             // -4 could turn into a huge count.
             m["frames"][0]["channels"][0]["size"] = -4;
             SaveManifest(p, m);
         },
         "must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case, taken from its address in the array, gives each one a fresh
        // folder: case-0, case-1 and so on.
        const std::string path = WriteSmall(std::string("case-") + std::to_string(&c - cases));
        c.damage(path);
        std::string error;
        EXPECT_FALSE(RecordingReader::Open(path, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The message has to name the recording too, not just the field, so that it is useful when
        // several are opened.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// Covers a link as the last part of the path and a link in the middle of it.
TEST_F(Recording, NoSymbolicLinkOnTheWayIsFollowed) {
    const std::string real = WriteSmall();
    const fs::path link = root_ / "link";
    fs::create_directory_symlink(real, link);
    std::string error;
    EXPECT_FALSE(RecordingReader::Open(link.string(), error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    // A link to a folder that holds the recording, further up the path.
    fs::create_directory_symlink(root_, root_ / "up");
    EXPECT_FALSE(RecordingReader::Open((root_ / "up" / "rec").string(), error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    // The same folder opens through its direct path, which shows that the links caused the
    // refusals above.
    EXPECT_TRUE(RecordingReader::Open(real, error)) << error;
}

TEST_F(Recording, ReadFrameRechecksTheFile) {
    const std::string path = WriteSmall();
    std::string error;
    auto r = RecordingReader::Open(path, error);
    ASSERT_TRUE(r) << error;
    // Appending after Open makes the file 9 bytes long against the 4 listed, so only the check at
    // read time can notice it.
    std::ofstream(fs::path(path) / "000001.depth_data.raw", std::ios::app) << "grown";
    std::vector<std::vector<uint8_t>> ch;
    // Frame 0 has other files and stays readable; one bad frame does not spoil the reader.
    EXPECT_TRUE(r->ReadFrame(0, ch, error)) << error;
    EXPECT_FALSE(r->ReadFrame(1, ch, error));
    EXPECT_NE(error.find("000001.depth_data.raw"), std::string::npos) << error;
    // With two frames, index 2 is the first one out of range.
    EXPECT_FALSE(r->ReadFrame(2, ch, error));
}

}  // namespace
}  // namespace kvar::device
