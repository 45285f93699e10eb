/*
 * Checks the packer against the real asset tree and against a small temporary folder. The first
 * test compares a fresh pack byte for byte with the archive kept in the package; the second
 * changes one folder step by step, so that each call to Pack meets a single reason to refuse, and
 * ends with a pack that succeeds.
 */
#include "tools/bundlepacker/BundlePacker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/archive/ArchiveReader.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace KvTools {
namespace {

namespace fs = std::filesystem;

// The archive in the package is what the packer makes of its sources today.
TEST(BundlePackerTest, ThePackagedDemoArchiveIsBuiltFromItsSources) {
    const fs::path source = fs::path(KVAR_SOURCE_DIR) / "assets";
    std::vector<std::uint8_t> fresh;
    std::string error;
    ASSERT_TRUE(BundlePacker::Pack(source / "ArchiveSources" / "enginedemo", fresh, error)) << error;
    // A missing file reads as no bytes, so it shows up as a mismatch below.
    std::ifstream in(source / "StreamingAssets" / "AssetBundleResources" / "enginedemo", std::ios::binary);
    std::vector<std::uint8_t> packaged((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(fresh, packaged) << "run: build/tools/bundlepacker/kvar_bundlepacker "
                                  "assets/ArchiveSources/enginedemo "
                                  "assets/StreamingAssets/AssetBundleResources/enginedemo";
}

TEST(BundlePackerTest, RefusesWhatTheEngineWouldRefuse) {
    Engine::Testing::TempAssetsRoot temp;
    const fs::path dir = temp.path() / "src";
    fs::create_directories(dir / "Textures");
    std::vector<std::uint8_t> out;
    std::string error;
    // The empty Textures folder is no entry and causes no error; only the manifest is lacking.
    EXPECT_FALSE(BundlePacker::Pack(dir, out, error));
    EXPECT_NE(error.find("no manifest.json"), std::string::npos) << error;
    // The temporary streams close at the end of their statements, so the text is on disk before
    // Pack reads it.
    std::ofstream(dir / "manifest.json") << R"({"format": 1, "name": "t"})";
    std::ofstream(dir / "Textures" / "broken.json") << "{";
    EXPECT_FALSE(BundlePacker::Pack(dir, out, error));
    EXPECT_NE(error.find("Textures/broken.json: not valid JSON"), std::string::npos) << error;
    fs::remove(dir / "Textures" / "broken.json");
    // The link is refused for being a link, whatever it points to.
    fs::create_symlink("/etc/passwd", dir / "Textures" / "link.png");
    EXPECT_FALSE(BundlePacker::Pack(dir, out, error));
    EXPECT_NE(error.find("Textures/link.png: a link"), std::string::npos) << error;
    fs::remove(dir / "Textures" / "link.png");
    ASSERT_TRUE(BundlePacker::Pack(dir, out, error)) << error;
    Engine::ArchiveEntries entries;
    Engine::ArchiveError refused;
    ASSERT_TRUE(Engine::ArchiveReader::Read(out, {}, entries, refused));
    // Only manifest.json is left, as the emptied Textures folder leaves no entry.
    EXPECT_EQ(entries.size(), 1u);
}

}  // namespace
}  // namespace KvTools
