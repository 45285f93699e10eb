/*
 * Checks ParseKvarOptions from both sides: a full set of options with the values and command line
 * it must give, and a table of bad inputs with the message each must produce. Only the scenario
 * case touches the disk.
 */
#include "app/main/KvarOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace KvApp {
namespace {

TEST(KvarOptions, ParsesEveryOption) {
    // A real file is needed because the parser refuses a scenario path that is not a regular file.
    auto file = std::filesystem::temp_directory_path() / "kvar-options-scenario.json";
    std::ofstream(file) << "{}";
    auto r = ParseKvarOptions({"--device-root", "/tmp/dev", "--scenario", file.string(), "--scene",
                               "Main", "--seconds", "2.5", "--out", "/tmp/out", "--png-every", "10"});
    // ASSERT stops the test here on failure, since the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->deviceRoot, "/tmp/dev");
    EXPECT_EQ(r.options->scenario, file.string());
    EXPECT_EQ(r.options->scene, "Main");
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_FALSE(r.options->frames);
    EXPECT_EQ(*r.options->pngEvery, 10);
    EXPECT_EQ(r.options->commandLine,
              "kvar --device-root /tmp/dev --scenario " + file.string() +
                  " --scene Main --seconds 2.5 --out /tmp/out --png-every 10");
    // Covers the two quoting cases, a space and a single quote; the path above shows that plain
    // arguments stay unquoted.
    auto quoted = ParseKvarOptions({"--out", "my out", "--scene", "it's"});
    ASSERT_TRUE(quoted.options) << quoted.error;
    EXPECT_EQ(quoted.options->commandLine, R"(kvar --out 'my out' --scene 'it'\''s')");
    // Both limits are themselves allowed; the bad cases below start just past them, with 3600.5
    // and 108001.
    EXPECT_TRUE(ParseKvarOptions({"--seconds", "3600"}).options);
    EXPECT_TRUE(ParseKvarOptions({"--frames", "108000"}).options);
    std::filesystem::remove(file);
}

TEST(KvarOptions, BadInputGivesAClearMessage) {
    // The two large frame counts fail differently: 108001 parses but is over the limit, while the
    // twenty-digit number overflows long. Both must give the same range message.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frame", "3"}, "unknown option \"--frame\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--seconds", "1s"}, "--seconds needs a number"},
        // Bounded to what a phone delivers: no run for ever, none that silently runs nothing.
        {{"--seconds", "1e12"}, "--seconds needs a number of seconds from 0 to 3600 (one hour)"},
        {{"--seconds", "1e300"}, "from 0 to 3600"},
        {{"--seconds", "3600.5"}, "from 0 to 3600"},
        {{"--frames", "108001"}, "--frames needs a whole number of frames from 0 to 108000"},
        {{"--frames", "99999999999999999999"}, "from 0 to 108000"},
        {{"--scenario", "/no/such/file.json"}, "scenario file not found: /no/such/file.json"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--png-every", "5"}, "--png-every needs --out"},
        {{"--png-every", "0", "--out", "x"}, "positive number"},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure, as all rows share the checks below.
        SCOPED_TRACE(c.message);
        auto r = ParseKvarOptions(c.args);
        EXPECT_FALSE(r.options);
        // Looks for a part of the message, so a row holds only the words that matter.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace KvApp
