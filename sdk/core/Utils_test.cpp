#include "sdk/core/Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Vantrix::V0 {
namespace {

struct V3 {
    float x, y, z;
};

TEST(Utils, MapEuler) {
    struct Case {
        V3 in, out;
    } cases[] = {
        {{190, 180, 360}, {-170, 180, 0}},
        {{180.5f, 0, -10}, {-179.5f, 0, -10}},
        {{359, 181, 90}, {-1, -179, 90}},
    };
    for (const auto& c : cases) {
        V3 r = Utils::MapEuler(c.in);
        EXPECT_FLOAT_EQ(r.x, c.out.x);
        EXPECT_FLOAT_EQ(r.y, c.out.y);
        EXPECT_FLOAT_EQ(r.z, c.out.z);
    }
}

namespace sample {
struct Traced : std::runtime_error, ITracedException {
    Traced() : std::runtime_error("bad thing") {}
    std::string StackTrace() const override { return "  at Somewhere()"; }
};
}  // namespace sample

TEST(Utils, FormatException) {
    EXPECT_EQ(Utils::FormatException(std::runtime_error("boom")), "[HANDLED] runtime_error : boom\n");
    EXPECT_EQ(Utils::FormatException(sample::Traced()), "[HANDLED] Traced : bad thing\n  at Somewhere()");
    EXPECT_EQ(Utils::DescribeException(sample::Traced()), "Traced : bad thing\n  at Somewhere()");
}

TEST(Utils, DirectoryContainsNoSymlinks) {
    Engine::Testing::TempDeviceRoot root;
    EXPECT_FALSE(Utils::DirectoryContainsNoSymlinks("/cfg"));
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/cfg/sub"));
    EXPECT_TRUE(Utils::DirectoryContainsNoSymlinks("/cfg"));
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/cfg/a.xml", "x"));
    std::filesystem::create_symlink(root.Host("/cfg/a.xml"), root.Host("/cfg/sub/link.xml"));
    EXPECT_TRUE(Utils::DirectoryContainsNoSymlinks("/cfg")) << "subfolders are not examined";
    std::filesystem::create_symlink(root.Host("/cfg/a.xml"), root.Host("/cfg/b.xml"));
    EXPECT_FALSE(Utils::DirectoryContainsNoSymlinks("/cfg"));
    EXPECT_TRUE(Utils::PathIsSymlink("/cfg/b.xml"));
    EXPECT_FALSE(Utils::PathIsSymlink("/cfg/a.xml"));
}

}  // namespace
}  // namespace Vantrix::V0
