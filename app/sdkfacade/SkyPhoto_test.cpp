/*
 * Checks the shape of the generated names and that repeated saves leave separate files behind.
 */
#include "app/sdkfacade/SkyPhoto.h"

#include <gtest/gtest.h>

#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace KvApp::SDK {
namespace {

TEST(SkyPhoto, NamesCarryTheMillisecondsAndNeverOverwrite) {
    using namespace std::chrono;
    const auto t = system_clock::from_time_t(1767100000) + milliseconds(42);
    const std::string name = SkyPhoto::NameFor(t);
    // Fourteen digits of date and time, three of milliseconds and four characters of ".png" make
    // 21; the time zone changes the digits but not the length.
    ASSERT_EQ(name.size(), 14u + 3u + 4u) << name;
    EXPECT_EQ(name.substr(14), "042.png");
    EXPECT_NE(SkyPhoto::NameFor(t + milliseconds(1)), name) << "two photos in one second";

    Engine::Testing::TempDeviceRoot device;
    Engine::Texture2D texture(4, 2, Engine::TextureFormat::RGB24);
    std::vector<std::string> names;
    // Saves this close together may or may not share a millisecond; three different names must
    // come out in both cases.
    for (int i = 0; i < 3; ++i) {
        auto saved = SkyPhoto::Save(texture);
        ASSERT_TRUE(saved);
        names.push_back(*saved);
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
    EXPECT_EQ(Engine::DeviceFiles::ListFiles(SkyPhoto::Folder()).size(), 3u);
}

}  // namespace
}  // namespace KvApp::SDK
