#include "engine/core/DeviceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(DeviceStorage, ResolveKeepsEveryPathUnderTheRoot) {
    Testing::TempDeviceRoot root;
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
        if (!c.expected) {
            EXPECT_FALSE(r.has_value());
        } else {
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
    ASSERT_TRUE(DeviceFiles::WriteAllText("/sdcard/a/b/one.txt", "first\r\nsecond\n"));
    ASSERT_TRUE(DeviceFiles::AppendAllText("/sdcard/a/b/one.txt", "third"));
    ASSERT_TRUE(DeviceFiles::WriteAllText("/sdcard/a/b/zero.txt", ""));
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/sdcard/a/b/sub"));

    auto lines = DeviceFiles::ReadAllLines("/sdcard/a/b/one.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(DeviceFiles::ListFiles("/sdcard/a/b"), (std::vector<std::string>{"one.txt", "zero.txt"}))
        << "no temporary files are left behind and folders are not listed as files";
    EXPECT_EQ(DeviceFiles::ListDirectories("/sdcard/a/b"), std::vector<std::string>{"sub"});

    ASSERT_TRUE(DeviceFiles::Delete("/sdcard/a/b/one.txt"));
    EXPECT_FALSE(DeviceFiles::Exists("/sdcard/a/b/one.txt"));
    EXPECT_FALSE(DeviceFiles::ReadAllText("/sdcard/a/b/one.txt"));
    EXPECT_FALSE(DeviceFiles::WriteAllText("/sdcard/missing/x.txt", "x")) << "no folder is made";
    EXPECT_FALSE(DeviceFiles::WriteAllText("relative.txt", "x"));
}

TEST(DeviceFiles, SymbolicLinksAreSeenAndNotFollowed) {
    Testing::TempDeviceRoot root;
    ASSERT_TRUE(DeviceFiles::CreateDirectory("/real"));
    ASSERT_TRUE(DeviceFiles::WriteAllText("/real/target.txt", "keep"));
    fs::create_directory_symlink(root.Host("/real"), root.Host("/linkdir"));
    fs::create_symlink(root.Host("/real/target.txt"), root.Host("/real/link.txt"));

    EXPECT_TRUE(DeviceFiles::IsSymlink("/real/link.txt"));
    EXPECT_FALSE(DeviceFiles::IsSymlink("/real/target.txt"));
    EXPECT_TRUE(DeviceFiles::PathHasSymlink("/linkdir/target.txt"));
    EXPECT_FALSE(DeviceFiles::PathHasSymlink("/real/target.txt"));
    EXPECT_FALSE(DeviceFiles::PathHasSymlink("/real/not-yet.txt"));

    IoResult r = DeviceFiles::WriteAllText("/linkdir/target.txt", "evil", {.refuseSymlinks = true});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("symbolic link"), std::string::npos);
    r = DeviceFiles::WriteAllText("/real/link.txt", "evil", {.refuseSymlinks = true});
    EXPECT_FALSE(r);
    EXPECT_EQ(*DeviceFiles::ReadAllText("/real/target.txt"), "keep");

    ASSERT_TRUE(DeviceFiles::CreateDirectory("/cache/x"));
    fs::create_directory_symlink(root.Host("/real"), root.Host("/cache/x/out"));
    ASSERT_TRUE(DeviceFiles::DeleteDirectory("/cache"));
    EXPECT_FALSE(DeviceFiles::Exists("/cache"));
    EXPECT_EQ(*DeviceFiles::ReadAllText("/real/target.txt"), "keep")
        << "deleting a folder must not delete through a link inside it";
}

}  // namespace
}  // namespace Engine
