/*
 * Checks through the public calls that preferences survive a save and a reload, that unsaved ones
 * do not, and that a broken file is logged and read as empty. Each test makes its temporary device
 * root first, since the cache is shared by the process.
 */
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Engine {
namespace {

TEST(PlayerPrefs, ValuesSurviveSaveAndReload) {
    Testing::TempDeviceRoot root;
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("skipped_version", "1.2.0");
    PlayerPrefs::Save();
    // Empties the cache, so the checks below read the written file and not values still in memory.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("skipped_version"), "1.2.0");
    EXPECT_EQ(PlayerPrefs::GetInt("skipped_version", 7), 7) << "a value of another kind is absent";
    PlayerPrefs::DeleteKey("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST(PlayerPrefs, UnsavedChangesAreNotStoredAndABrokenFileIsReported) {
    Testing::TempDeviceRoot root;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    std::string path = PlayerPrefs::FilePath();
    ASSERT_TRUE(DeviceFiles::CreateDirectory(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(DeviceFiles::WriteAllText(path, "{not json"));
    PlayerPrefs::Reload();
    // Must exist before GetInt, because the lazy load in that call is what logs the error.
    ConsoleCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    EXPECT_TRUE(capture.ContainsError("PlayerPrefs"));
}

}  // namespace
}  // namespace Engine
