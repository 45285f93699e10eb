/*
 * Runs the sky component on simulated camera frames and checks when it publishes records, what
 * they hold, and how it stops and restarts. The fixture puts the colour helper and the sky
 * component on one object, and starting the stream with a sky configuration starts the colour
 * helper as well. A record takes two steps to appear: the colour worker has to finish a
 * conversion, then a further player update lets the sky component pick it up.
 */
#include "app/sdkfacade/DaDoriraSkyHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/sdkfacade/ColorDataHelper.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/testing/RunningDaDoriraSession.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {
namespace {

class DaDoriraSkyHelperTest : public Testing::RunningDaDoriraSession {
protected:
    void SetUp() override {
        RunningDaDoriraSession::SetUp();
        // The packaged sky network, as the app's package holds it.
        const auto model = assets.Resource("tflite/sky256.tflite");
        std::filesystem::create_directories(model.parent_path());
        // The directory has to exist before the copy, and without overwrite_existing copy_file
        // would throw when a model is already at the target.
        std::filesystem::copy_file(std::string(KVAR_SOURCE_DIR) + "/assets/Resources/tflite/sky256.tflite", model,
                                   std::filesystem::copy_options::overwrite_existing);
        auto* object = Engine::GameObject::Create("Sky");
        color = object->AddComponent<ColorDataHelper>();
        sky = object->AddComponent<DaDoriraSkyHelper>();
    }
    static std::shared_ptr<SDKScreenConfig> Config(bool withSky) {
        auto config = std::make_shared<SDKScreenConfig>();
        config->Sky = withSky;
        return config;
    }
    // Frames until the sky component published a record after `previous` (at most 30).
    std::shared_ptr<SkyData> NextRecord(const std::shared_ptr<SkyData>& previous) {
        // The conversion count is read before the frame goes in, so waiting for before + 1 means a
        // conversion newer than this call. Records are compared by pointer: a component that
        // refilled one record in place would run out the 30 rounds and give nullptr, which callers
        // have to assert on.
        for (int i = 0; i < 30; ++i) {
            const std::uint64_t before = color->Worker() ? color->Worker()->Conversions() : 0;
            Frame();
            if (color->Worker()) color->Worker()->WaitConversions(before + 1);
            player.Step();  // the sky component takes the picture in the next update
            if (sky->skyDatas() && sky->skyDatas() != previous) return sky->skyDatas();
        }
        return nullptr;
    }
    ColorDataHelper* color = nullptr;
    DaDoriraSkyHelper* sky = nullptr;
};

TEST_F(DaDoriraSkyHelperTest, SkyOffDoesNothing) {
    sky->StartStream(Config(false));
    Frame();
    EXPECT_FALSE(sky->running());
    EXPECT_FALSE(color->running());
    EXPECT_EQ(sky->skyDatas(), nullptr);
}

TEST_F(DaDoriraSkyHelperTest, PublishesTheCropWithItsMaskAsNewRecords) {
    sky->StartStream(Config(true));
    EXPECT_TRUE(color->running());
    const auto first = NextRecord(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 640);
    // 640 * 9 / 16 = 360 rows, so 120 of the 480 camera rows are cropped away.
    EXPECT_EQ(first->height, 360) << "the 16:9 crop of the 640 x 480 camera image";
    ASSERT_TRUE(first->colorBytes && first->maskBytes);
    EXPECT_EQ(first->colorBytes->size(), 640u * 360u * 3u);
    EXPECT_EQ(first->maskBytes->size(), 36864u);
    EXPECT_EQ(first->maskX, 0);
    EXPECT_EQ(first->maskY, 0);
    EXPECT_EQ(first->maskWidth, 640) << "the mask covers the whole published picture";
    EXPECT_EQ(first->maskHeight, 360);
    EXPECT_EQ(first->colorTexture->width(), 640);
    EXPECT_EQ(first->colorTexture->height(), 360);

    // A record a reader holds keeps its arrays while later frames are segmented.
    const std::vector<std::uint8_t> maskCopy = *first->maskBytes;
    const auto* maskArray = first->maskBytes.get();
    const auto second = NextRecord(first);
    ASSERT_TRUE(second);
    EXPECT_NE(second->maskBytes.get(), maskArray);
    EXPECT_EQ(*first->maskBytes, maskCopy);

    sky->CloseStream();
    EXPECT_FALSE(sky->running());
    EXPECT_FALSE(color->running());
    EXPECT_EQ(color->Worker(), nullptr);
}

TEST_F(DaDoriraSkyHelperTest, YuvModeFillsThePlaneTexturesAndPublishesNothing) {
    // Set before StartStream, so the stream runs in this mode from its first frame.
    color->useYUVShader = true;
    sky->StartStream(Config(true));
    for (int i = 0; i < 5; ++i) {
        Frame();
        if (color->Worker()) color->Worker()->WaitConversions(1);
    }
    player.Step();
    EXPECT_EQ(sky->skyDatas(), nullptr);
    EXPECT_EQ(sky->yTexture()->width(), 640);
    // The plane textures keep the full 480 rows, unlike the 360-row crop of the published records.
    EXPECT_EQ(sky->yTexture()->height(), 480);
}

TEST_F(DaDoriraSkyHelperTest, RestartsTwoSecondsAfterTheAppReturns) {
    // The restart takes its configuration from SDKManager rather than from the earlier StartStream
    // call, so it has to be set here too.
    SingleClass<SDKManager>::Instance()->CurConfig(Config(true));
    sky->StartStream(Config(true));
    ASSERT_TRUE(NextRecord(nullptr));
    player.Pause();
    EXPECT_FALSE(sky->running());
    player.Resume();
    EXPECT_FALSE(sky->running());
    player.RunSeconds(1.0);
    EXPECT_FALSE(sky->running());
    // 1.0 + 1.1 = 2.1 seconds since the return, just past the two-second delay; the check before
    // it falls at 1.0, well inside.
    player.RunSeconds(1.1);
    EXPECT_TRUE(sky->running()) << "with SDKManager's current configuration";
}

}  // namespace
}  // namespace KvApp::SDK
