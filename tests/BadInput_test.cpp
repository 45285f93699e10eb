// kvar under careless and hostile input: a clear "file: field: reason" error and a non-zero
// exit, never a crash (134, 139), a hang or a run that silently does nothing.
#include <sys/stat.h>

#include "tests/KvarTest.h"

namespace KvApp::Testing {
namespace {

// Splices extra in after the room's value and closes the outer object, so extra must be empty or
// start with a comma: ', "seed": 7' gives {"room": {...}, "seed": 7}.
std::string Scenario(const std::string& extra) {
    return R"({"room": {"min": [-2, 0, -3], "max": [2, 2.5, 2]})" + extra + "}";
}

class BadInput : public KvarTest {};

// The literals are well-formed JSON numbers but exceed the largest double, about 1.8e308. The
// message has to give the path to the value, array index included, and quote the number as it was
// written.
TEST_F(BadInput, NumbersOutOfRangeInAScenarioAreNamedNotFatal) {
    struct Case {
        std::string text;
        // Starts with a colon because the check puts "kvar: " and the file's path in front of it.
        std::string error;
    } cases[] = {
        {R"({"room": {"min": [1e999, 0, -3], "max": [2, 2.5, 2]}})",
         ": room.min[0]: is a number out of range: 1e999"},
        {Scenario(R"(, "seed": -1e999)"), ": seed: is a number out of range: -1e999"},
        {Scenario(R"(, "people": [{"height": 1e400, "track": [{"t": 0, "position": [0, 0]}]}])"),
         ": people[0].height: is a number out of range: 1e400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = Write(dir / "overflow.json", c.text);
        const KvarResult r = Kvar({"--scenario", file.string(), "--frames", "1"});
        EXPECT_EQ(r.exitCode, 1) << r.Text();
        EXPECT_NE(r.err.find("kvar: " + file.string() + c.error), std::string::npos) << r.Text();
    }
}

TEST_F(BadInput, ASceneValueNestedTooDeepIsRefusedNotACrash) {
    MakeAssets();
    // The brackets balance, so the text is valid JSON and only its depth, far above the limit of
    // 256, can be the reason for refusal. Parsing that recursed once per level without a limit
    // could exhaust the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    Write(
        assets / "Scenes" / "Deep.json",
        R"({"objects": [{"name": "R", "components": [{"type": "RunReport", "fields": {"reportEverySeconds": )" +
            deep + "}}]}]}");
    const KvarResult r = Kvar({"--scene", "Deep", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.Text();
    EXPECT_NE(r.Text().find("Scenes/Deep.json: objects[0].components[0].fields.reportEverySeconds"),
              std::string::npos)
        << r.Text();
    EXPECT_NE(r.Text().find("is nested more than 256 levels deep"), std::string::npos);
}

TEST_F(BadInput, AnAndroidScriptThatIsNoRegularFileIsAnErrorNotAHang) {
    const auto script = Phone("/simulation/android.json");
    // Only the folder is made here; each case plants the script itself under that name.
    std::filesystem::create_directories(script.parent_path());
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* reason;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0); }, "is not a regular file"},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", script); },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // mkfifo and create_symlink both fail on a name that exists. remove takes away the link,
        // not its target, and does nothing when the name is free, as in the first case.
        std::filesystem::remove(script);
        c.plant();
        const KvarResult r = Kvar({"--frames", "1"});
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 1) << r.Text();
        EXPECT_NE(r.err.find("/simulation/android.json: "), std::string::npos) << r.Text();
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.Text();
    }
}

// A bad command-line value exits with 2, a bad value inside the scenario file with 1. The two
// limits agree at 30 frames a second: 3600 * 30 = 108000.
TEST_F(BadInput, RunsAndFaultsAreBoundedToWhatAPhoneDelivers) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* error;
    } cases[] = {
        {{"--seconds", "1e12"}, 2, "--seconds needs a number of seconds from 0 to 3600 (one hour)"},
        {{"--seconds", "1e300"}, 2, "from 0 to 3600"},
        {{"--frames", "1000000000"}, 2, "from 0 to 108000"},
        {{"--scenario", Write(dir / "big.json", Scenario(R"(, "faults": [{"kind": "wrong_size",
            "stream": "color", "every": 2, "size": [8192, 8192]}])"))
                            .string()},
         1,
         ": faults[0].size[0]: must be between 2 and 1920, not 8192"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const KvarResult r = Kvar(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.Text();
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.Text();
    }
}

}  // namespace
}  // namespace KvApp::Testing
