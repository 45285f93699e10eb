// What kvar tells a user: why it waits or fails, what a run was asked to do, and a log that
// keeps runs apart.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

namespace fs = std::filesystem;

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

class Diagnostics : public KvarTest {};

TEST_F(Diagnostics, AMissingCameraPermissionIsSaidWhereAUserSeesIt) {
    // The SDK's logger stays silent (no level file); the wait's pause is 0 so the refusal comes
    // at once rather than after 30 s.
    MakeAssets();
    // MakeAssets must come first: until then `assets` is empty, this path would be relative to the
    // working directory, and Kvar would not pass KVAR_ASSETS. The scene lands in the test's own
    // copy of Scenes, so the project's folder stays as it was.
    Write(assets / "Scenes" / "Refused.json", R"({"objects": [
        {"name": "Vantrix", "components": [
            {"type": "VantrixManager", "fields": {"permissionCheckPauseMs": 0}}]},
        {"name": "RunReport", "components": [{"type": "RunReport", "fields": {}}]}]})");
    // Phone drops the leading slash, so the script ends up at simulation/android.json under the
    // device root, the folder Kvar hands to the run.
    Write(Phone("/simulation/android.json"),
          R"({"permissions": {"android.permission.CAMERA": "refused"}})");
    const KvarResult r = Kvar({"--scene", "Refused", "--frames", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.Text();
    EXPECT_NE(r.out.find("[VantrixManager] the camera permission (android.permission.CAMERA) is "
                         "missing: the SDK asks for it and waits up to 0 s (3000 checks)"),
              std::string::npos)
        << r.Text();
    EXPECT_NE(r.out.find("[VantrixManager] the camera permission was not granted after 0 s (3000 "
                         "checks): the SDK runs without its core stream"),
              std::string::npos)
        << r.Text();
    // 29 requests during the wait, one dialog: one trip to the background and back.
    EXPECT_EQ(Count(r.out, "[RunReport] app went to the background"), 1u) << r.Text();
    // Counted rather than merely found, because a dialog opened again by a later request would add
    // a second pair of lines that a plain find would miss.
    EXPECT_EQ(Count(r.out, "[RunReport] app came back"), 1u);
}

TEST_F(Diagnostics, AFailedPictureFailsTheRunAndEveryRunHeadsItsLog) {
    // Only the second picture is blocked. Frame 1 can still be written, which is why the message
    // expected below says 1 of 2, not 2 of 2.
    fs::create_directories(Out() / "frame_00002.png");  // a folder where the picture goes
    const KvarResult failed = Kvar({"--out", Out().string(), "--frames", "2", "--png-every", "1"});
    EXPECT_EQ(failed.exitCode, 1) << failed.Text();
    EXPECT_NE(failed.err.find("kvar: 1 of 2 PNG pictures could not be written"), std::string::npos)
        << failed.Text();
    // The same --out again, so that both runs write to one kvar.log. The folder left at
    // frame_00002.png does not matter here, as the run ends after frame 1.
    const KvarResult ok = Kvar({"--out", Out().string(), "--frames", "1", "--scene", "Streams"});
    EXPECT_EQ(ok.exitCode, 0) << ok.Text();

    const std::string log = Read(Out() / "kvar.log");
    const auto first = log.find("==== kvar run ");
    // Starting one character further on skips the first heading. If there were none, npos + 1
    // would wrap to 0, but the assertion on `first` then ends the test before `second` is used.
    const auto second = log.find("==== kvar run ", first + 1);
    ASSERT_EQ(first, 0u) << log;
    ASSERT_NE(second, std::string::npos) << log;
    // The device root comes first because Kvar inserts it ahead of the test's arguments; the rest
    // keeps the order in which it was passed.
    EXPECT_NE(log.find(": kvar --device-root " + DeviceRoot().string() + " --out " +
                       Out().string() + " --frames 2 --png-every 1 (scenario "),
              std::string::npos)
        << log;
    // The failed run named no scene, so its heading must show the one kvar picks by itself.
    EXPECT_NE(log.find(", scene Startup)\n"), std::string::npos) << log;
    EXPECT_NE(log.find(", scene Streams)\n"), std::string::npos) << log;
    const auto failure = log.find("[error] kvar: 1 of 2 PNG pictures could not be written");
    EXPECT_NE(failure, std::string::npos) << "the failure is in the log too:\n" << log;
    // Offsets tie the error to its run: it has to stand before the second heading. A missing error
    // fails here as well, since npos is larger than every offset.
    EXPECT_LT(failure, second);
}

// The scenes on offer are the scene files of the app's assets, in name order.
std::string ScenesOnOffer() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KVAR_SOURCE_DIR) / "assets/Scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // directory_iterator gives entries in no specified order, while the expected text needs a
    // fixed one.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

TEST_F(Diagnostics, TheScenesOnOfferAreListed) {
    const std::string scenes = ScenesOnOffer();
    // Guards the expectation itself: with an empty or wrong folder the list would be too weak to
    // prove anything about the help text.
    for (const char* scene : {"Boot", "DaDoriraDepth", "DepthViewer"})
        ASSERT_NE(scenes.find(scene), std::string::npos) << scenes;
    // Run directly instead of through Kvar: help has to work without a device root.
    const KvarResult help = KvarRunner::Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The closing newline pins the end of the list, so an additional name after the last scene
    // would fail too.
    EXPECT_NE(help.out.find("scenes: " + scenes + "\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("run N frames (at most 108000)"), std::string::npos) << help.out;
    // The two limits agree at 30 frames a second: 3600 s x 30 = 108000 frames.
    EXPECT_NE(help.out.find("3600: one hour"), std::string::npos) << help.out;
    const KvarResult unknown = Kvar({"--scene", "DepthViewr"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("kvar: unknown scene \"DepthViewr\" (available: " + scenes + ")"),
              std::string::npos)
        << unknown.Text();
}

TEST_F(Diagnostics, AMistypedAndroidScriptIsAnErrorNotAGrantedPermission) {
    // The key lacks an "s" on purpose. Were unknown fields skipped, the refusal would be lost
    // without a word and the run would carry on.
    Write(Phone("/simulation/android.json"),
          R"({"permisions": {"android.permission.CAMERA": "refused"}})");
    const KvarResult r = Kvar({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/simulation/android.json: permisions: unknown field (expected one of: "
                         "model, dialogPausesApp, permissions, freeSpaceBytes)"),
              std::string::npos)
        << r.Text();
}

TEST_F(Diagnostics, TheScenarioSaysWhatItIsAndWhichFaultsItInjects) {
    const KvarResult r = Kvar({"--scenario", KVAR_SOURCE_DIR "/assets/Scenarios/tof_stall.json",
                               "--frames", "1", "--scene", "Streams"});
    ASSERT_EQ(r.exitCode, 0) << r.Text();
    EXPECT_NE(r.out.find("kvar: scenario: "), std::string::npos) << r.out;
    // One frame ends long before the stall begins at 2 s, so this text has to come from reading
    // the scenario, not from the fault taking place. The newline inside the fragment requires the
    // fault to follow its heading directly.
    EXPECT_NE(r.out.find("kvar: the scenario injects 1 fault:\nkvar:   stall of the tof stream "
                         "from 2 s for 3 s\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace KvApp::Testing
