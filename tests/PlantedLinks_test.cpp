// Symbolic links planted where kvar writes (--out, the phone's storage) must never lead a write
// outside, and runs that share --out must never lose or mix each other's files.
#include <thread>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

namespace fs = std::filesystem;

class PlantedLinks : public KvarTest {
protected:
    void SetUp() override {
        KvarTest::SetUp();
        fs::create_directories(outside());
        Write(victim(), "keep");
    }
    fs::path outside() const { return dir / "outside"; }
    fs::path victim() const { return outside() / "victim.txt"; }
    bool OutsideUntouched() const {
        return Read(victim()) == "keep" &&
               std::distance(fs::directory_iterator(outside()), fs::directory_iterator()) == 1;
    }
    static bool IsWholePng(const fs::path& p) {
        const std::string png = Read(p);
        return png.size() > 20 && png.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
               png.compare(png.size() - 8, 4, "IEND") == 0;
    }
};

TEST_F(PlantedLinks, PicturesReplaceALinkAtTheirNameAndNeverFollowIt) {
    fs::create_directories(Out());
    fs::create_symlink(victim(), Out() / "frame_00002.png");
    fs::create_symlink(victim(), Out() / "frame_00002.png.part");  // the old fixed temporary name
    const KvarResult r = Kvar({"--out", Out().string(), "--frames", "2", "--png-every", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.Text();
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_FALSE(fs::is_symlink(Out() / "frame_00002.png"));
    EXPECT_TRUE(IsWholePng(Out() / "frame_00002.png"));
}

TEST_F(PlantedLinks, ALogLinkedOutsideStopsTheRunWithAReason) {
    fs::create_directories(Out());
    fs::create_symlink(victim(), Out() / "kvar.log");
    const KvarResult r = Kvar({"--out", Out().string(), "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.Text();
    EXPECT_NE(r.err.find("cannot write the log into --out: " + (Out() / "kvar.log").string() +
                         ": is a symbolic link"),
              std::string::npos)
        << r.Text();
    EXPECT_TRUE(OutsideUntouched());
}

TEST_F(PlantedLinks, PhoneFoldersLinkedOutsideGetNothingMadeInThem) {
    const std::string app = "/storage/emulated/0/Android/data/com.kvar.ar";
    struct Case {
        const char* name;
        std::string linked;  // the phone folder planted as a link to `outside`
        int exitCode;
        const char* error;
    } cases[] = {
        // kvar's own folders: the run cannot use them and says so.
        {"the cache folder", app + "/cache", 1, "/cache: is a symbolic link"},
        {"the files folder", app + "/files", 1, "/files: is a symbolic link"},
        // The SDK's folders inside them: the SDK goes on without what it would have written.
        {"the SDK's configuration folder", app + "/cache/Vantrix", 0, ""},
        {"the recordings folder", app + "/files/recordings", 0, ""},
        {"the developer folder", "/data/local/tmp/vantrix", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(DeviceRoot());
        fs::create_directories(Phone(c.linked).parent_path());
        fs::create_directory_symlink(outside(), Phone(c.linked));
        const KvarResult r = Kvar({"--scene", "Streams", "--frames", "3"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.Text();
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.Text();
        EXPECT_TRUE(OutsideUntouched()) << "something was made through " << c.linked;
    }
}

TEST_F(PlantedLinks, TwoRunsSharingOutKeepEveryPictureWhole) {
    KvarResult results[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = std::thread([&, i] {
            // Each run its own device root, one --out for both: the same picture names.
            results[i] =
                KvarRunner::Run({"--device-root", (dir / ("device" + std::to_string(i))).string(),
                                 "--out", Out().string(), "--frames", "12", "--png-every", "1"});
        });
    }
    for (auto& t : runs) t.join();
    for (const auto& r : results) EXPECT_EQ(r.exitCode, 0) << r.Text();
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(Out())) {
        if (entry.path().filename() == "kvar.log") continue;
        ++pictures;
        EXPECT_TRUE(IsWholePng(entry.path())) << entry.path();
    }
    EXPECT_EQ(pictures, 12) << "no temporary file is left behind";
    EXPECT_EQ(Read(Out() / "kvar.log").find("==== kvar run"), 0u);
}

}  // namespace
}  // namespace KvApp::Testing
