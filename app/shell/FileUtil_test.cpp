/*
 * Checks FileUtil against real files under a temporary device root, mostly from tables of cases.
 * The fixture's Write places bytes on the host side of a phone path, and FileUtil is then called
 * with the phone path itself. A console capture lets a test look for logged failures. The wildcard
 * table needs no files and so runs without the fixture, while the last test builds a folder tree
 * to see which entries a pattern delete removes.
 */
#include "app/shell/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Console.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Common {
namespace {

class FileUtilTest : public ::testing::Test {
protected:
    // Parent folders are made first because ofstream does not create them. Binary mode keeps the
    // bytes as given, an earlier file is overwritten, and the temporary stream closes at the end
    // of its statement, before FileUtil reads.
    void Write(const std::string& phone, const std::string& bytes) {
        auto host = root.Host(phone);
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }
    Engine::Testing::TempDeviceRoot root;
    Engine::ConsoleCapture console;
};

TEST_F(FileUtilTest, Sha1OfFiles) {
    struct Case {
        const char* what;
        std::optional<std::string> content;
        const char* digest;
    };
    // A row with nullopt writes no file and asks for a path that was never created, unlike the
    // empty string, which makes a file of zero bytes.
    const Case cases[] = {
        {"empty file", std::string(), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", std::string("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"missing file", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = std::string("/sdcard/sha/") + (c.content ? "f" : "missing");
        if (c.content) Write(path, *c.content);
        EXPECT_EQ(FileUtil::Sha1OfFile(path), c.digest);
    }
    // A folder exists but cannot be read as a file, which leads past the early empty return to the
    // throw.
    std::filesystem::create_directories(root.Host("/sdcard/sha/dir"));
    EXPECT_THROW(FileUtil::Sha1OfFile("/sdcard/sha/dir"), std::runtime_error)
        << "an entry that is there but cannot be read reaches the caller";
}

TEST_F(FileUtilTest, ReadTextFileDecodesAndNeverFails) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // The UTF-16 rows give their length because they hold zero bytes, where a plain C string would
    // end. In the big-endian row 00E9 is one unit, and D83D DE00 is a pair that becomes four UTF-8
    // bytes. The broken row holds D800, a high surrogate with nothing after it.
    const Case cases[] = {
        {"plain", "héllo", "héllo"},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFhi", "hi"},
        {"UTF-16 LE", std::string("\xFF\xFEh\0i\0", 6), "hi"},
        {"UTF-16 BE, two units", std::string("\xFE\xFF\0\xE9\xD8\x3D\xDE\x00", 8), "é\xF0\x9F\x98\x80"},
        {"broken UTF-16 is a failed read", std::string("\xFF\xFE\x00\xD8", 4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("/sdcard/t.txt", c.bytes);
        EXPECT_EQ(FileUtil::ReadTextFile("/sdcard/t.txt"), c.text);
    }
    EXPECT_EQ(FileUtil::ReadTextFile("/sdcard/none.txt"), "");
    EXPECT_TRUE(console.Contains("IO Read error .")) << console.Text();
}

TEST_F(FileUtilTest, DirectoriesAndDeletes) {
    FileUtil::CreateDirectory("/sdcard/a/b/c");
    EXPECT_TRUE(FileUtil::DirectoryExists("/sdcard/a/b/c"));
    Write("/sdcard/a/f", "x");
    EXPECT_TRUE(FileUtil::FileExists("/sdcard/a/f"));
    FileUtil::DeleteFile("/sdcard/a/f");
    // The second call meets a missing file and must simply return.
    FileUtil::DeleteFile("/sdcard/a/f");
    EXPECT_FALSE(FileUtil::FileExists("/sdcard/a/f"));
}

}  // namespace
}  // namespace Common

namespace Common {
namespace {

TEST(FileUtilPatternTest, Wildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // The pattern must cover the whole name: "myrecording1.mp4" fails at its first letter, and
    // "recording" fails because the dot in the pattern has nothing to match. A star may match
    // nothing, as in "recording.mp4".
    const Case cases[] = {
        {"recording1.mp4", "recording*.*", true},  {"recording.mp4", "recording*.*", true},
        {"recording", "recording*.*", false},      {"Recorded2026.mp4", "Recorded*.*", true},
        {"myrecording1.mp4", "recording*.*", false}, {"a.b.c", "*.c", true},
        {"abc", "a?c", true},                       {"ac", "a?c", false},
        {"", "*", true},                            {"x", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(FileUtil::MatchesPattern(c.name, c.pattern), c.match);
    }
}

TEST_F(FileUtilTest, GlobDeletesStayInTheirFolder) {
    const std::string folder = "/sdcard/rec";
    for (const char* name : {"recording1.mp4", "recording2.mp4", "Recorded1.mp4", "keep.mp4"})
        Write(folder + "/" + name, "x");
    Write(folder + "/recordings.d/recording3.mp4", "sub");  // a folder that matches
    Write("/sdcard/recording0.mp4", "outside");
    const auto outside = root.path() / "elsewhere";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "recording9.mp4") << "target";
    // The link sits in the folder and matches, while its target lies elsewhere, so deleting the
    // link can be told apart from deleting the target.
    std::filesystem::create_symlink(outside / "recording9.mp4", root.Host(folder + "/recording9.mp4"));

    // The three are recording1.mp4, recording2.mp4 and the link recording9.mp4. Recorded1.mp4 does
    // not match, and recordings.d matches by name but is a folder.
    EXPECT_EQ(FileUtil::DeleteMatching(folder, "recording*.*"), 3);
    // Both patterns with a slash delete nothing, so recording0.mp4 above and recording3.mp4 below
    // are still there further down.
    EXPECT_EQ(FileUtil::DeleteMatching(folder, "../recording*.*"), 0);
    EXPECT_EQ(FileUtil::DeleteMatching(folder, "*/recording*.*"), 0);
    EXPECT_TRUE(FileUtil::FileExists(folder + "/Recorded1.mp4"));
    EXPECT_TRUE(FileUtil::FileExists(folder + "/keep.mp4"));
    EXPECT_TRUE(FileUtil::FileExists(folder + "/recordings.d/recording3.mp4"));
    EXPECT_TRUE(FileUtil::FileExists("/sdcard/recording0.mp4"));
    EXPECT_TRUE(std::filesystem::exists(outside / "recording9.mp4")) << "the link went, not its target";
    // is_symlink looks at the link itself, whereas exists above follows links, so the two checks
    // cover both ends.
    EXPECT_FALSE(std::filesystem::is_symlink(root.Host(folder + "/recording9.mp4")));
    EXPECT_EQ(FileUtil::DeleteMatching(folder, "Recorded*.*"), 1);
}

}  // namespace
}  // namespace Common
