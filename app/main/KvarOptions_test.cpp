#include "app/main/KvarOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace KvApp {
namespace {

TEST(KvarOptions, ParsesEveryOption) {
    auto file = std::filesystem::temp_directory_path() / "kvar-options-scenario.json";
    std::ofstream(file) << "{}";
    auto r = ParseKvarOptions({"--device-root", "/tmp/dev", "--scenario", file.string(), "--scene",
                               "Main", "--seconds", "2.5", "--out", "/tmp/out", "--png-every", "10"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->deviceRoot, "/tmp/dev");
    EXPECT_EQ(r.options->scenario, file.string());
    EXPECT_EQ(r.options->scene, "Main");
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_FALSE(r.options->frames);
    EXPECT_EQ(*r.options->pngEvery, 10);
    std::filesystem::remove(file);
}

TEST(KvarOptions, BadInputGivesAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frame", "3"}, "unknown option \"--frame\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--seconds", "1s"}, "--seconds needs a number"},
        {{"--scenario", "/no/such/file.json"}, "scenario file not found: /no/such/file.json"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--png-every", "5"}, "--png-every needs --out"},
        {{"--png-every", "0", "--out", "x"}, "positive number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = ParseKvarOptions(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace KvApp
