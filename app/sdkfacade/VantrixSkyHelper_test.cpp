/*
 * Runs the sky component beside a colour stream and checks the records it publishes. A test first
 * calls Start, which brings up the stream and adds the component, then StartStream with a
 * configuration. Pumping the colour stream lets the frame handler segment, and the player step
 * after it lets the main thread publish, so a record is read after both.
 */
#include "app/sdkfacade/VantrixSkyHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/sdkfacade/SDKScreenConfig.h"
#include "engine/scene/GameObject.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/testing/StreamPhone.h"

namespace KvApp::SDK {
namespace {

using Vantrix::V0::Color::VantrixColorManager;

class VantrixSkyHelperTest : public Vantrix::V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // The model goes where the resource lookup will find it. The folder is created first
        // because copy_file makes none, and overwriting is allowed because SetUp can run twice
        // within one test.
        const auto model = assets.Resource("tflite/sky256.tflite");
        std::filesystem::create_directories(model.parent_path());
        std::filesystem::copy_file(std::string(KVAR_SOURCE_DIR) + "/assets/Resources/tflite/sky256.tflite", model,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The colour stream at `w` x `h` RGB, and the sky component beside it.
    void Start(int w, int h) {
        WriteProfile(Vantrix::V0::CameraStartOrder::Default);
        MakeCore();
        color = Add<VantrixColorManager>();
        player.Step();
        auto rgb = std::make_shared<Vantrix::V0::Color::FormatConvertProperty>();
        rgb->format = Vantrix::V0::Color::ColorFormat::RGB;
        color->SetProperty(rgb);
        auto resolution = std::make_shared<Vantrix::V0::Color::ResolutionProperty>();
        resolution->width = w;
        resolution->height = h;
        resolution->cameraId = "0";
        color->StartStream(resolution, true);
        ASSERT_TRUE(color->IsStreamActive());
        sky = Engine::GameObject::Create("Sky")->AddComponent<VantrixSkyHelper>();
        // This step lets the component start and register its frame handler before a frame is
        // pumped.
        player.Step();
    }
    static std::shared_ptr<SDKScreenConfig> Config(bool withSky) {
        auto config = std::make_shared<SDKScreenConfig>();
        config->Sky = withSky;
        return config;
    }
    VantrixColorManager* color = nullptr;
    VantrixSkyHelper* sky = nullptr;
};

TEST_F(VantrixSkyHelperTest, SkyOffLeavesTheRecordAlone) {
    Start(640, 480);
    sky->StartStream(Config(false));
    EXPECT_FALSE(sky->running());
    EXPECT_EQ(sky->skyDatas(), nullptr);
}

TEST_F(VantrixSkyHelperTest, PublishesEachFrameWithItsMaskAndTheMasksCrop) {
    // The expected crops are centred and 16:9. 1280x720 has that shape already and is kept whole;
    // 640x480 keeps its width and 640 * 9 / 16 = 360 rows, starting at (480 - 360) / 2 = 60.
    struct Case {
        int w, h;
        SkyCrop crop;
    } cases[] = {{1280, 720, {0, 0, 1280, 720}}, {640, 480, {0, 60, 640, 360}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // gtest has already run SetUp for the first case, so it is torn down before a new rig is
        // built; gtest's own TearDown ends the last one.
        TearDown();
        SetUp();
        Start(c.w, c.h);
        sky->StartStream(Config(true));
        const auto empty = sky->skyDatas();
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->width, 0) << "an empty record until the first frame";
        EXPECT_FALSE(empty->maskBytes);

        Pump("vantrix_color_stream");
        player.Step();
        const auto first = sky->skyDatas();
        ASSERT_TRUE(first && first->maskBytes && first->colorBytes);
        EXPECT_EQ(first->width, c.w);
        EXPECT_EQ(first->height, c.h);
        EXPECT_EQ(first->colorBytes->size(), static_cast<std::size_t>(c.w) * c.h * 3);
        EXPECT_EQ(first->colorTexture->width(), c.w);
        EXPECT_EQ(first->maskX, c.crop.x);
        EXPECT_EQ(first->maskY, c.crop.y);
        EXPECT_EQ(first->maskWidth, c.crop.width);
        EXPECT_EQ(first->maskHeight, c.crop.height);

        // A record read on the main thread keeps its mask while the frame thread segments on.
        const std::vector<std::uint8_t> maskCopy = *first->maskBytes;
        Pump("vantrix_color_stream", 3);
        player.Step();
        // The pointers are compared: an update has to be a new record, not the old one refilled.
        EXPECT_NE(sky->skyDatas(), first);
        EXPECT_EQ(*first->maskBytes, maskCopy);

        sky->CloseStream();
        const auto closed = sky->skyDatas();
        Pump("vantrix_color_stream");
        player.Step();
        EXPECT_EQ(sky->skyDatas(), closed) << "closed: frames are not segmented";
    }
}

}  // namespace
}  // namespace KvApp::SDK
