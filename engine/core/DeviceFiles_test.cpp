/*
 * Tests of path resolution and file operations on a phone file system that is mapped into a
 * temporary host folder. Each test first creates a TempDeviceRoot, then passes phone paths such as
 * "/sdcard/a" to the calls under test. Links, modes and files beyond the root are set up with
 * std::filesystem on host paths, which root.Host() gives for a phone path. The later tests check
 * both that an operation through a link fails and that the file behind the link still has its old
 * text.
 */
#include "engine/core/DeviceFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(DeviceStorage, ResolveKeepsEveryPathUnderTheRoot) {
    Testing::TempDeviceRoot root;
    // Dot segments are refused, not normalized away: "/data/./x" fails even though it would stay
    // inside the root. Only a whole segment counts, so "..hidden" is an ordinary name.
    struct Case {
        const char* phone;
        const char* expected;  // relative to the root; nullptr = refused
    } cases[] = {
        {"/data/local/tmp/x.txt", "data/local/tmp/x.txt"},
        {"/data//local/", "data/local"},
        {"/", ""},
        {"data/local", nullptr},
        {"", nullptr},
        {"/data/../etc/passwd", nullptr},
        {"/data/./x", nullptr},
        {"/..", nullptr},
        {"/data/..hidden", "data/..hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        auto r = DeviceStorage::Resolve(c.phone);
        // The root itself needs the special form below: for "/" the relative path is ".", while
        // the expected "" normalizes to an empty path, so empty is turned into "." before
        // comparing.
        if (!c.expected) {
            EXPECT_FALSE(r.has_value());
        } else {
            // Must stop the test on failure, since the next line dereferences the optional.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->lexically_relative(root.path()).lexically_normal(),
                      fs::path(c.expected).lexically_normal().empty()
                          ? fs::path(".")
                          : fs::path(c.expected).lexically_normal());
        }
    }
}

TEST(DeviceFiles, WriteReadAppendListDelete) {
    Testing::TempDeviceRoot root;
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/sdcard/a/b"));
    // The text mixes both line endings and the appended part has none, so the three lines read
    // back must carry no "\r", and the last one counts without a final newline.
    ASSERT_TRUE(DeviceFiles::WriteAllText("/sdcard/a/b/one.txt", "first\r\nsecond\n"));
    ASSERT_TRUE(DeviceFiles::AppendAllText("/sdcard/a/b/one.txt", "third"));
    ASSERT_TRUE(DeviceFiles::WriteAllText("/sdcard/a/b/zero.txt", ""));
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/sdcard/a/b/sub"));

    auto lines = DeviceFiles::ReadAllLines("/sdcard/a/b/one.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "third"}));
    // Vectors compare in order, so the listing must give bare names with one.txt before zero.txt.
    // The empty file is listed like any other.
    EXPECT_EQ(DeviceFiles::ListFiles("/sdcard/a/b"), (std::vector<std::string>{"one.txt", "zero.txt"}))
        << "no temporary files are left behind and folders are not listed as files";
    EXPECT_EQ(DeviceFiles::ListDirectories("/sdcard/a/b"), std::vector<std::string>{"sub"});

    ASSERT_TRUE(DeviceFiles::Delete("/sdcard/a/b/one.txt"));
    EXPECT_FALSE(DeviceFiles::Exists("/sdcard/a/b/one.txt"));
    EXPECT_FALSE(DeviceFiles::ReadAllText("/sdcard/a/b/one.txt"));
    // "/sdcard/missing" was never created, and a write must fail there instead of creating the
    // parent.
    EXPECT_FALSE(DeviceFiles::WriteAllText("/sdcard/missing/x.txt", "x")) << "no folder is made";
    EXPECT_FALSE(DeviceFiles::WriteAllText("relative.txt", "x"));
}

TEST(DeviceFiles, SymbolicLinksAreSeenAndNotFollowed) {
    Testing::TempDeviceRoot root;
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/real"));
    ASSERT_TRUE(DeviceFiles::WriteAllText("/real/target.txt", "keep"));
    // One link stands for a folder and one for a file, so the checks below meet a link both in the
    // middle of a path and at its end.
    fs::create_directory_symlink(root.Host("/real"), root.Host("/linkdir"));
    fs::create_symlink(root.Host("/real/target.txt"), root.Host("/real/link.txt"));

    EXPECT_TRUE(DeviceFiles::IsSymlink("/real/link.txt"));
    EXPECT_FALSE(DeviceFiles::IsSymlink("/real/target.txt"));
    EXPECT_TRUE(DeviceFiles::PathHasSymlink("/linkdir/target.txt"));
    EXPECT_FALSE(DeviceFiles::PathHasSymlink("/real/target.txt"));
    // A last segment that does not exist yet is not a link, so the check can be made before a file
    // is first written.
    EXPECT_FALSE(DeviceFiles::PathHasSymlink("/real/not-yet.txt"));

    IoResult r = DeviceFiles::WriteAllText("/linkdir/target.txt", "evil", {.refuseSymlinks = true});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("symbolic link"), std::string::npos);
    r = DeviceFiles::WriteAllText("/real/link.txt", "evil", {.refuseSymlinks = true});
    EXPECT_FALSE(r);
    // Read by its real path, because reading through either link fails by design.
    EXPECT_EQ(*DeviceFiles::ReadAllText("/real/target.txt"), "keep");
    EXPECT_FALSE(DeviceFiles::ReadAllText("/real/link.txt")) << "reads do not follow links either";
    EXPECT_FALSE(DeviceFiles::ReadAllText("/linkdir/target.txt"));

    ASSERT_TRUE(DeviceFiles::CreateDirectory("/cache/x"));
    // The link leads from the folder about to be deleted to "/real"; a recursive delete that
    // followed it would remove target.txt.
    fs::create_directory_symlink(root.Host("/real"), root.Host("/cache/x/out"));
    ASSERT_TRUE(DeviceFiles::DeleteDirectory("/cache"));
    EXPECT_FALSE(DeviceFiles::Exists("/cache"));
    EXPECT_EQ(*DeviceFiles::ReadAllText("/real/target.txt"), "keep")
        << "deleting a folder must not delete through a link inside it";
}

// Other programs can write into parts of the phone's storage (the developer folder under
// /data/local/tmp): nothing they plant there may redirect the app's writes.
TEST(DeviceFiles, PlantedLinksRedirectNoWrite) {
    Testing::TempDeviceRoot root;
    // A sibling of the root, not a folder in it: a root "/tmp/abc" gives "/tmp/abc-outside".
    // Taking the name from the root keeps tests with different roots apart.
    const fs::path outside =
        root.path().parent_path() / (root.path().filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "keep";
    // Opens the file anew at each call. The victim has no line end, so an appended "line" would
    // read as "keepline", and a deleted file would read as empty; both count as not kept.
    const auto victimKept = [&] {
        std::ifstream in(outside / "victim.txt");
        std::string text;
        std::getline(in, text);
        return text == "keep";
    };
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/data/local/tmp"));
    const std::string file = "/data/local/tmp/profile.json";
    // Every temporary name of the old predictable form, planted as a link to the victim.
    for (int n = 0; n < 50; ++n)
        fs::create_symlink(
            outside / "victim.txt",
            root.Host(file + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(n)));
    // Each write has to succeed despite the planted names, not merely avoid the victim. Several
    // rounds also cover replacing a file that already exists.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(DeviceFiles::WriteAllText(file, "profile"));
    EXPECT_TRUE(victimKept());
    EXPECT_EQ(*DeviceFiles::ReadAllText(file), "profile");

    // A written file is never readable by others while it is written, and keeps the mode of the
    // file it replaces.
    fs::permissions(root.Host(file),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(DeviceFiles::WriteAllText(file, "again"));
    // The mask leaves only the read, write and execute bits, so the expected mode is 0640, as set
    // before the write.
    EXPECT_EQ(fs::status(root.Host(file)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Folders linked outside: nothing is created, appended or deleted through them.
    fs::create_directories(root.Host("/storage"));
    fs::create_directory_symlink(outside, root.Host("/storage/cache"));
    // No refuseSymlinks option is passed from here on: links leading outside must be refused by
    // default, for creating, appending, writing and deleting alike.
    EXPECT_FALSE(DeviceFiles::CreateDirectory("/storage/cache/Vantrix"));
    EXPECT_FALSE(DeviceFiles::AppendAllText("/storage/cache/CorvyDebug.txt", "line"));
    EXPECT_FALSE(DeviceFiles::WriteAllText("/storage/cache/victim.txt", "evil"));
    EXPECT_FALSE(DeviceFiles::Delete("/storage/cache/victim.txt"));
    // The folder behind the link does hold victim.txt, so an empty list shows that listing does
    // not follow the link.
    EXPECT_TRUE(DeviceFiles::ListFiles("/storage/cache").empty());
    // Here the link is the last segment and its parent is a real folder, the case the calls above
    // do not cover.
    fs::create_symlink(outside / "victim.txt", root.Host("/storage/CorvyDebug.txt"));
    EXPECT_FALSE(DeviceFiles::AppendAllText("/storage/CorvyDebug.txt", "line"));
    EXPECT_TRUE(victimKept());
    // Exactly one entry, the victim, may be left: a folder, log or temporary file created through
    // the link would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    // The folder lies beside the root, so the test removes it itself.
    fs::remove_all(outside);
}

}  // namespace
}  // namespace Engine
