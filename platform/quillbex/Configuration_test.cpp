// The framework's configuration file, as the core manager hands it over through the search path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/quillbex/quillbex.h"
#include "platform/quillbex/quillbex_test.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with two empty folders, a and b, under a host directory named after the process
// id, and with an initialised core. The tests write quillbex.xml into these folders and set the
// search path themselves.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        quillbex_test_reset();
        dir_ = fs::temp_directory_path() / ("kvar-qbx-config-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
        // The search path names phone folders; the phone's storage lives under the device root.
        ::setenv("KVAR_DEVICE_ROOT", dir_.c_str(), 1);
        ASSERT_EQ(quillbex_core_init(&core_), 0);
    }
    void TearDown() override {
        quillbex_core_exit(core_);
        quillbex_test_reset();
        fs::remove_all(dir_);
        ::unsetenv("KVAR_DEVICE_ROOT");
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // Closes the stream again at once, so a probe leaves nothing open. After a refusal no further
    // framework call is made, so quillbex_get_last_error still describes that refusal when the
    // test looks at it.
    bool Opens(const char* key) {
        quillbex_stream stream = nullptr;
        if (quillbex_core_open_stream(core_, key, &stream) != 0) return false;
        quillbex_core_close_stream(core_, stream);
        return true;
    }
    // These are phone paths: with the device root at dir_, "/a" stands for dir_/a on the host.
    static std::string SearchPath() { return "/a:/b"; }

    fs::path dir_;
    quillbex_core core_ = nullptr;
};

TEST_F(ConfigurationTest, TheFirstFileOnThePathNamesTheStreamsOffered) {
    EXPECT_TRUE(Opens("vantrix_stream")) << "no configuration: every kind is offered";
    // Folder a holds no file yet, so the search has to go on to b. The text starts with a UTF-8
    // byte order mark, which must not count as malformed XML.
    Write(dir_ / "b" / "quillbex.xml",
          "\xEF\xBB\xBF<quillbex><streams><stream key=\"vantrix_stream\"/></streams></quillbex>");
    ASSERT_EQ(quillbex_set_file_search_path(SearchPath().c_str()), 0);
    EXPECT_TRUE(Opens("vantrix_stream"));
    EXPECT_FALSE(Opens("test_stream"));
    EXPECT_EQ(quillbex_get_last_error().cause, QUILLBEX_CAUSE_NOT_FOUND);
    EXPECT_NE(std::string(quillbex_get_last_error().message).find("quillbex.xml"), std::string::npos);

    Write(dir_ / "a" / "quillbex.xml",
          "<quillbex><streams><stream key=\"test_stream\"/></streams></quillbex>");
    // Set again although the path is the same, because the file is read during this call and not
    // when a stream is opened.
    ASSERT_EQ(quillbex_set_file_search_path(SearchPath().c_str()), 0);
    EXPECT_TRUE(Opens("test_stream")) << "the first folder's file wins";
    EXPECT_FALSE(Opens("vantrix_stream"));
}

TEST_F(ConfigurationTest, FoldersArePhonePathsNeverHostPaths) {
    Write(dir_ / "a" / "quillbex.xml",
          "<quillbex><streams><stream key=\"test_stream\"/></streams></quillbex>");
    struct Case {
        std::string path;
        bool restricted;
    } cases[] = {
        {"/a", true},
        {"/b/../a", false},               // climbing out names nothing
        {"a", false},                     // not an absolute phone path
        {(dir_ / "a").string(), false},   // the host's folder is no phone folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(quillbex_set_file_search_path(c.path.c_str()), 0);
        // The file offers test_stream alone, so a refused vantrix_stream shows that the file was
        // found. Where the path names nothing there is no configuration, and vantrix_stream opens.
        EXPECT_EQ(Opens("vantrix_stream"), !c.restricted);
    }
}

TEST_F(ConfigurationTest, ABrokenOrLinkedFileFailsTheCallAndLeavesNoRestriction) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: a symbolic link
    } cases[] = {
        {"not well-formed", "<quillbex><streams>"},
        {"wrong root", "<framework/>"},
        {"stream without key", "<quillbex><streams><stream/></streams></quillbex>"},
        {"symbolic link", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, since create_symlink would throw on an existing name.
        // In the first round there is nothing to remove, which is no error.
        fs::remove(dir_ / "a" / "quillbex.xml");
        if (c.text) {
            Write(dir_ / "a" / "quillbex.xml", c.text);
        } else {
            // The target is well-formed, so the link itself is the one reason left for a refusal.
            Write(dir_ / "elsewhere.xml", "<quillbex><streams/></quillbex>");
            fs::create_symlink(dir_ / "elsewhere.xml", dir_ / "a" / "quillbex.xml");
        }
        EXPECT_NE(quillbex_set_file_search_path(SearchPath().c_str()), 0);
        EXPECT_EQ(quillbex_get_last_error().cause, QUILLBEX_CAUSE_INVALID_ARGUMENT);
        EXPECT_NE(std::string(quillbex_get_last_error().message).find("quillbex.xml"), std::string::npos);
        EXPECT_TRUE(Opens("test_stream"));
    }
}

}  // namespace
