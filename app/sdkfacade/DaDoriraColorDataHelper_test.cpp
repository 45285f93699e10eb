/*
 * Runs the shared grab and conversion through the two helper components with a running session.
 * The tests play frames, wait for the worker to finish each conversion, and then check the
 * picture, the frame record, the saved files or the worker's lifetime. Waiting on the conversion
 * count, not on time, keeps the results independent of thread scheduling. The expected sizes
 * follow from a camera image of 640 x 480.
 */
#include "app/sdkfacade/DaDoriraColorDataHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/sdkfacade/sample/DaDoriraColorDataHelper.h"
#include "app/sdkfacade/testing/RunningDaDoriraSession.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {
namespace {

class DaDoriraColorDataHelperTest : public Testing::RunningDaDoriraSession {
protected:
    // The scene's helper is the default; the sample's class of the same name lives in the global
    // namespace and is passed explicitly.
    template <class T = Utils::DaDoriraColorDataHelper>
    T* Make(bool opencv) {
        auto* helper = Engine::GameObject::Create("Color")->AddComponent<T>();
        // Set before the first frame, because each grab copies the flag for the worker.
        helper->useOpencv = opencv;
        return helper;
    }
    // One frame, waiting for the worker to convert its camera image.
    void Converted(DaDoriraColorDataBase* helper) {
        // Read before the frame, since the worker may finish before Frame() returns. Without a
        // worker the frame makes one that counts from 0, so the wait is for its first conversion.
        const std::uint64_t before = helper->Worker() ? helper->Worker()->Conversions() : 0;
        Frame();
        ASSERT_TRUE(helper->Worker());
        ASSERT_TRUE(helper->Worker()->WaitConversions(before + 1));
    }
};

TEST_F(DaDoriraColorDataHelperTest, BuiltInConversionHandsOverOneFrameRecordPerConversion) {
    auto* helper = Make(false);
    Converted(helper);
    const auto record = helper->TakeDaDoriraData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ColorData.size(), 640u * 480u * 3u) << "the whole image";
    // Each chroma plane has half the width and half the height: 76800 bytes beside the 307200 of
    // Y.
    EXPECT_EQ(record->Bytes_V().size(), 320u * 240u);
    EXPECT_EQ(helper->TakeDaDoriraData(), nullptr) << "taken";
    EXPECT_TRUE(helper->Latest()->ColorDatas.empty());
    // The built-in conversion fills the record and leaves the flag alone; the OpenCV one does the
    // reverse.
    EXPECT_FALSE(helper->isOk());
}

TEST_F(DaDoriraColorDataHelperTest, OpenCvConversionCropsAndSetsTheOkFlag) {
    auto* helper = Make(true);
    Converted(helper);
    EXPECT_TRUE(helper->isOk());
    EXPECT_EQ(helper->TakeDaDoriraData(), nullptr);
    // The 16:9 crop of a 640 wide image is 640 * 9 / 16 = 360 high, while the Y plane below keeps
    // all 480 rows.
    EXPECT_EQ(helper->Latest()->Tex_Cliped_Height, 360);
    EXPECT_EQ(helper->GetYbyte().size(), 640u * 480u);
}

TEST_F(DaDoriraColorDataHelperTest, SavesThePlanesOfEveryConversionWhileSavingIsOn) {
    auto* helper = Make(true);
    Converted(helper);
    // Each toggle falls between two finished conversions, so of the four exactly the second and
    // third are saved, under the numbers 1 and 2.
    helper->ControlSave();
    Converted(helper);
    Converted(helper);
    helper->ControlSave();
    Converted(helper);
    const std::string folder = Engine::Application::persistentDataPath() + "/ColorData/";
    EXPECT_EQ(helper->SaveFolder() + "/", folder);
    struct Case {
        const char* name;
        std::uint64_t size;
    } cases[] = {{"YData_1", 640 * 480}, {"UData_1", 320 * 240}, {"VData_1", 320 * 240}, {"YData_2", 640 * 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::DeviceFiles::FileSize(folder + c.name).value_or(0), c.size);
    }
    EXPECT_FALSE(Engine::DeviceFiles::Exists(folder + "YData_3")) << "saving was switched off again";
}

TEST_F(DaDoriraColorDataHelperTest, TheBackgroundStopsTheWorkerUntilTwoSecondsAfterTheReturn) {
    auto* helper = Make(true);
    Converted(helper);
    player.Pause();
    EXPECT_EQ(helper->Worker(), nullptr);
    EXPECT_TRUE(helper->appPause());
    player.Resume();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(helper->appPause()) << "one second after the return";
    EXPECT_EQ(helper->Worker(), nullptr);
    // Thirty frames make one second, so the wait ends at about the sixtieth; one frame more is
    // allowed in case the float sum falls just short of 2.
    for (int i = 0; i < 31 && helper->appPause(); ++i) Frame();
    EXPECT_FALSE(helper->appPause());
    // Shows that a new worker is there and converts again.
    Converted(helper);
}

TEST_F(DaDoriraColorDataHelperTest, OnlyTheSampleVariantStopsItsWorkerWhenDisabled) {
    auto* scene = Make(true);
    auto* sample = Make<::DaDoriraColorDataHelper>(true);
    // Both components need a worker before they are disabled; otherwise the null check on the
    // sample would pass without showing anything.
    Converted(scene);
    Converted(sample);
    scene->enabled(false);
    sample->enabled(false);
    EXPECT_NE(scene->Worker(), nullptr);
    EXPECT_EQ(sample->Worker(), nullptr);
}

// The saved planes of a camera image, read back from the package's data folder, convert into
// the picture the worker made of them; a missing plane or one of another size converts nothing.
TEST_F(DaDoriraColorDataHelperTest, LoadLocalDataConvertsSavedPlanesOfTheCameraImagesSize) {
    // LoadLocalData uses the built-in conversion, so the reference picture must come from it too
    // for the bytes to be comparable.
    auto* helper = Make(false);
    EXPECT_FALSE(helper->LoadLocalData()) << "no camera image yet";
    Converted(helper);
    const auto converted = helper->TakeDaDoriraData();
    ASSERT_TRUE(converted);
    const auto write = [this](const std::string& name, std::span<const std::uint8_t> bytes) {
        std::ofstream(assets.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const auto y = converted->Bytes_Y(), u = converted->Bytes_U(), v = converted->Bytes_V();
    // With u.size() at 76800, the cases try 76799 and 76801 bytes as well as the exact size, so a
    // check for only a minimum or only a maximum would be noticed.
    struct Case {
        const char* name;
        std::size_t uBytes;  // of the saved U plane
        bool writeV;
        bool loads;
    } cases[] = {{"no V plane", u.size(), false, false},
                 {"a short U plane", u.size() - 1, true, false},
                 {"a long U plane", u.size() + 1, true, false},
                 {"the planes of the image", u.size(), true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Y and U are overwritten in each pass, but V is not always written, so a file from an
        // earlier run of the loop must not stand in for it.
        std::filesystem::remove(assets.path() / "VData_1");
        write("YData_1", y);
        std::vector<std::uint8_t> uPlane(u.begin(), u.end());
        // Cuts the last byte or adds one; the value added does not matter, as that load is
        // refused.
        uPlane.resize(c.uBytes, 128);
        write("UData_1", uPlane);
        if (c.writeV) write("VData_1", v);
        console.Clear();
        EXPECT_EQ(helper->LoadLocalData(), c.loads);
        // Taking the record also empties it for the next case. A refused load returns before the
        // hook, so nothing is waiting then.
        const auto loaded = helper->TakeDaDoriraData();
        if (c.loads) {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->ColorData.size(), converted->ColorData.size());
            EXPECT_TRUE(std::equal(loaded->ColorData.begin(), loaded->ColorData.end(), converted->ColorData.begin()));
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_TRUE(console.ContainsError("LoadLocalData"));
        }
    }
}

}  // namespace
}  // namespace KvApp::SDK
