/*
 * Checks resource lookup against files written into a temporary assets folder: path resolution and
 * refusals, the precedence of package files over providers, and the order of folder listings.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Creates the missing folders first, since an ofstream cannot. The temporary stream closes at the
// end of its statement, so the file is complete before a test reads it.
void Put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(Resources, LoadsByPathWithoutExtensionAndRefusesEscapes) {
    Testing::TempAssetsRoot assets;
    Put(assets.Resource("DeviceProfiles/modelgroup.txt"), "table");
    Put(assets.Resource("Prefabs/SDKManager.json"), "{}");
    Put(assets.Resource("Images/logo.png"), "PNG");
    Put(assets.path() / "secret.txt", "outside");

    EXPECT_EQ(Resources::LoadText("DeviceProfiles/modelgroup"), "table");
    EXPECT_EQ(Resources::LoadText("Prefabs/SDKManager"), "{}");
    EXPECT_EQ(Resources::LoadText("DeviceProfiles/modelgroup.txt"), "table");
    EXPECT_FALSE(Resources::LoadText("Images/logo")) << "a PNG is not a text asset";
    EXPECT_TRUE(Resources::HostPath("Images/logo"));
    // "./Prefabs/SDKManager" points at a file that exists and is refused for its "." part alone;
    // "Missing/thing" is well formed, but its folder does not exist.
    for (const char* bad : {"../secret", "/etc/passwd", "Prefabs/../../secret", "./Prefabs/SDKManager",
                            "", "Missing/thing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Resources::LoadText(bad));
    }
}

TEST(Resources, ProvidersAnswerWhatThePackageLacksAndNeverReplaceIt) {
    Testing::TempAssetsRoot assets;
    Put(assets.Resource("Prefabs/Own.json"), "package");
    std::vector<std::string> asked;
    const int id = Resources::AddProvider(
        [&asked](std::string_view path, bool textOnly) -> std::optional<std::vector<std::uint8_t>> {
            // The provider records each request and answers everything, so the final list shows
            // exactly which loads got past the package's files.
            asked.push_back(std::string(path) + (textOnly ? " text" : " any"));
            std::string answer = "archive:" + std::string(path);
            return std::vector<std::uint8_t>(answer.begin(), answer.end());
        });
    EXPECT_EQ(Resources::LoadText("Prefabs/Own"), "package");
    EXPECT_EQ(Resources::LoadText("Prefabs/Other"), "archive:Prefabs/Other");
    auto bytes = Resources::LoadFile("Textures/logo");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "archive:Textures/logo");
    EXPECT_FALSE(Resources::LoadText("../secret"));  // refused before any provider is asked
    EXPECT_EQ(asked, (std::vector<std::string>{"Prefabs/Other text", "Textures/logo any"}));
    // The table outlives the test and the lambda refers to the local `asked`, so the provider must
    // go before the test returns.
    Resources::RemoveProvider(id);
    EXPECT_FALSE(Resources::LoadText("Prefabs/Other"));
}

TEST(Resources, LoadAllTextListsTheFolderTreeInStableOrder) {
    Testing::TempAssetsRoot assets;
    // Written out of order, so the expected a, b, c comes from sorting by path, where "sub"
    // follows "b.xml".
    Put(assets.Resource("xml/b.xml"), "B");
    Put(assets.Resource("xml/a.xml"), "A");
    Put(assets.Resource("xml/sub/c.txt"), "C");
    Put(assets.Resource("xml/d.png"), "not text");
    auto all = Resources::LoadAllText("xml");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "a");
    EXPECT_EQ(all[1].name, "b");
    EXPECT_EQ(all[2].name, "c");
    EXPECT_EQ(all[2].text, "C");
    EXPECT_TRUE(Resources::LoadAllText("..").empty());
}

}  // namespace
}  // namespace Engine
