// Which model file the gesture recognition uses and how the local copy is refreshed.
#include "sdk/hand/GestureModelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "sdk/hand/Md5.h"

namespace Vantrix::V0::Hand {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Runs the real file code against temporary device and asset folders and collects each
// notification in messages, so a test can tell a copy from a refresh that found nothing to do.
class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_unique<GestureModelFiles>([this](const std::string& m) { messages.push_back(m); });
    }
    // Opening the stream truncates the file, so a second call replaces the packaged model.
    void Packaged(const std::string& content) {
        std::ofstream(assets.Resource("result.bytes"), std::ios::binary) << content;
    }
    void DeviceModel(const std::string& content) {
        ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(GestureModelFiles::pathToLocalFile, content));
    }
    // Returns a marker instead of an empty string for a missing file, so that the two cases differ
    // in a failed comparison.
    std::string Local() const {
        auto b = Engine::DeviceFiles::ReadAllBytes(GestureModelFiles::LocalPath());
        return b ? std::string(b->begin(), b->end()) : "<none>";
    }

    Engine::Testing::TempDeviceRoot root;
    Engine::Testing::TempAssetsRoot assets;
    std::vector<std::string> messages;
    std::unique_ptr<GestureModelFiles> files;
};

TEST_F(ModelFiles, TheSourceIsChosenAndCopiedOnlyWhenTheDigestDiffers) {
    Packaged("packaged v1");
    ASSERT_TRUE(files->Refresh(true));
    EXPECT_EQ(Local(), "packaged v1");
    EXPECT_EQ(messages, std::vector<std::string>{"Hand model file replaced with new file from Resources."});

    messages.clear();
    ASSERT_TRUE(files->Refresh(true));  // equal: nothing copied
    EXPECT_TRUE(messages.empty());

    DeviceModel("developer model");
    ASSERT_TRUE(files->Refresh(true));
    EXPECT_EQ(Local(), "developer model");
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix; the date after it depends on the clock and the
    // time zone and is not compared.
    EXPECT_EQ(messages[0].rfind("Hand model file replaced.\nCreated on ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(" \nat "), std::string::npos);

    messages.clear();
    ASSERT_TRUE(files->Refresh(false));  // the device model equals the local copy
    EXPECT_TRUE(messages.empty());
    // The device model still equals the local copy, so Refresh never looks at the changed package.
    Packaged("packaged v2");  // the device model still takes precedence
    ASSERT_TRUE(files->Refresh(true));
    EXPECT_EQ(Local(), "developer model");
}

TEST_F(ModelFiles, NoSourceLeavesNoModel) {
    EXPECT_FALSE(files->Refresh(true));
    EXPECT_TRUE(messages.empty());
}

// A link planted at the local model's place is replaced by a regular file; its target is
// never written.
TEST_F(ModelFiles, ALinkAtTheLocalModelIsReplacedNotWrittenThrough) {
    Packaged("packaged");
    // Host turns the phone path into the real path below the temporary root, which the
    // std::filesystem calls need.
    const auto local = root.Host(GestureModelFiles::LocalPath());
    std::filesystem::create_directories(local.parent_path());
    const auto target = root.path() / "elsewhere.txt";
    std::ofstream(target) << "precious";
    // The dangling case matters separately because a write that followed the link would create the
    // missing target, which the last check of the loop would notice.
    for (bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        // In the second round this removes the regular file that the first refresh left;
        // create_symlink fails if the name is taken.
        std::filesystem::remove(local);
        std::filesystem::create_symlink(dangling ? root.path() / "missing" : target, local);
        ASSERT_TRUE(files->Refresh(false));
        EXPECT_FALSE(std::filesystem::is_symlink(local));
        EXPECT_EQ(Local(), "packaged");
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
        EXPECT_FALSE(std::filesystem::exists(root.path() / "missing"));
    }
}

// A device model that is a link is neither compared nor copied, and the packaged model is not
// used instead while it exists.
TEST_F(ModelFiles, ADeviceModelThatIsALinkIsNotRead) {
    Packaged("packaged");
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
    const auto secret = root.path() / "secret.txt";
    std::ofstream(secret) << "secret";
    std::filesystem::create_symlink(secret, root.Host(GestureModelFiles::pathToLocalFile));
    // With no local file, Refresh turns to the device path because something exists there, GetData
    // refuses the link, and nothing is written although a packaged model is available.
    EXPECT_FALSE(files->Refresh(true));
    EXPECT_EQ(Local(), "<none>");
    EXPECT_FALSE(files->ModelFilesEqual());
}

// The 43-character sentence fits into one 64-byte MD5 block with its padding; the 100 letters need
// a second block, so carrying the state from block to block is covered too.
TEST(Md5, KnownDigests) {
    auto hex = [](const std::array<std::uint8_t, 16>& d) {
        std::string s;
        char b[3];
        // The comma operator keeps both steps inside the loop: format two hex digits, then append
        // them. The buffer's third char holds the terminator.
        for (auto v : d) std::snprintf(b, sizeof b, "%02x", v), s += b;
        return s;
    };
    EXPECT_EQ(hex(Md5(Bytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hex(Md5(Bytes("The quick brown fox jumps over the lazy dog"))), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(hex(Md5(Bytes(std::string(100, 'a')))), "36a92cc94a9e0fa21f625f8bfb007adf");
}

}  // namespace
}  // namespace Vantrix::V0::Hand
