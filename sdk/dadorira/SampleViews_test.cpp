// The AR sample scenes' depth views: the colour-to-depth mapper and the stretched texture view.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/coordinate/VantrixCoordinateManager.h"
#include "sdk/dadorira/CustomTextureMapperRawImage.h"
#include "sdk/dadorira/SampleCoordinateMapperRawImage.h"
#include "sdk/testing/ViewerPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

// Sets up a simulated phone with the ToF and coordinate managers the views read from. The stream
// is not started here, so a test can first look at a view that has no frame.
class SampleViewsTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        // Input state and stream events are static and outlive a test, so both are cleared before
        // use and again in TearDown.
        Engine::Input::Reset();
        Engine::Input::Install(player);
        Tof::VantrixTofManager::ClearStreamEvents();
        tof = Add<Tof::VantrixTofManager>();
        coordinate = Add<Coordinate::VantrixCoordinateManager>();
        player.Step();
        player.Step();
    }
    void TearDown() override {
        Tof::VantrixTofManager::ClearStreamEvents();
        ViewerPhone::TearDown();
        Engine::Input::Reset();
    }
    void StartTof() {
        tof->StartStream(false);
        // The stream need not be active at once; it gets at most 20 frames to come up. The fatal
        // check below leaves only this helper, not the calling test.
        for (int i = 0; i < 20 && !tof->IsStreamActive(); ++i) player.Step();
        ASSERT_TRUE(tof->IsStreamActive());
    }
    // One ToF frame, and the frames that bring it to the views.
    void FrameAndStep() {
        Pump("vantrix_tof_camera2_stream");
        player.Step();
        player.Step();
    }
    // Queues a real input event instead of calling the view, so the orientation takes the whole
    // path through Engine::Input to the view's own polling.
    void HoldDevice(Engine::DeviceOrientation orientation) {
        Engine::InputEvent e;
        e.kind = Engine::InputEvent::Kind::Orientation;
        e.orientation = orientation;
        Engine::Input::Queue(e);
        player.Step();
        player.Step();
    }

    Tof::VantrixTofManager* tof = nullptr;
    Coordinate::VantrixCoordinateManager* coordinate = nullptr;
};

TEST_F(SampleViewsTest, TheSampleMapperShowsWhatTheSdkMapperShows) {
    StartTof();
    auto* sdkCell = MakeCell("SdkCell", {400, 400});
    auto* sdkView = MakeViewer<Coordinate::CoordinateMapperRawImage>(sdkCell, {400, 300}, [](auto&) {});
    auto* view = MakeViewer<CoordinateMapperRawImage>(MakeCell("Cell", {400, 400}), {400, 300}, [](auto&) {});
    FrameAndStep();
    const auto settings = coordinate->SettingsProperty();
    ASSERT_TRUE(settings);
    // One mapped value per colour pixel, not per depth pixel. The cast comes first so that the
    // product is computed as size_t.
    EXPECT_EQ(view->MappedDepth().size(), std::size_t(settings->colorWidth) * settings->colorHeight);
    EXPECT_EQ(image->texture, view->DepthTexture()) << "the sample view's own texture is shown";
    // One frame, one mapping rule: both views hold the same picture.
    sdkView->ProcessCoordinate();
    view->MapCurrentFrame();
    EXPECT_EQ(view->MappedDepth(), sdkView->MappedDepth());
    // Makes sure the compared picture includes pixels that no depth sample reached, so the fill
    // value is covered by the equality above.
    EXPECT_NE(std::count(view->MappedDepth().begin(), view->MappedDepth().end(), Coordinate::CoordinateMapperRawImage::NoDepth), 0);
    // The sample keeps the engine's default filtering; the SDK view samples points.
    EXPECT_EQ(view->DepthTexture()->filterMode(), Engine::FilterMode::Bilinear);
    EXPECT_EQ(sdkView->DepthTexture()->filterMode(), Engine::FilterMode::Point);
    // Without the cast the division would be between integers: 640 by 480 would give 1 instead of
    // 1.333.
    EXPECT_NEAR(view->AspectRatio, float(settings->colorWidth) / settings->colorHeight, 1e-5f);
}

TEST_F(SampleViewsTest, TheSampleMapperSkipsFramesWithoutDepthAndKeepsRunningWhenDisabled) {
    auto* cell = MakeCell("Cell", {400, 400});
    auto* view = MakeViewer<CoordinateMapperRawImage>(cell, {400, 300}, [](auto&) {});
    player.Step();
    EXPECT_TRUE(view->MappedDepth().empty()) << "no ToF frame yet";
    // Disabled before any frame exists, so a picture found later can only come from a routine that
    // went on running while disabled.
    view->enabled(false);
    StartTof();
    FrameAndStep();
    EXPECT_FALSE(view->MappedDepth().empty()) << "the routine is the view's for its life";
}

TEST_F(SampleViewsTest, TheSampleMapperTurnsWithTheInputOrientationAndKeepsItLyingFlat) {
    struct Case {
        Engine::DeviceOrientation orientation;
        std::int32_t degrees;
    };
    // The order matters: each flat or unknown entry follows a real orientation and expects that
    // one's degrees. Face up after landscape right must still read 180.
    const Case cases[] = {
        {Engine::DeviceOrientation::LandscapeRight, 180},
        {Engine::DeviceOrientation::FaceUp, 180},  // lying flat keeps the last turn
        {Engine::DeviceOrientation::PortraitUpsideDown, 90},
        {Engine::DeviceOrientation::FaceDown, 90},
        {Engine::DeviceOrientation::LandscapeLeft, 0},
        {Engine::DeviceOrientation::Unknown, 0},
        {Engine::DeviceOrientation::Portrait, 270},
    };
    auto* cell = MakeCell("Cell", {400, 400});
    auto* view = MakeViewer<CoordinateMapperRawImage>(cell, {400, 300}, [](auto&) {});
    player.Step();
    EXPECT_EQ(view->ImageRotation(), 270) << "held in portrait from the start";
    for (const Case& c : cases) {
        HoldDevice(c.orientation);
        EXPECT_EQ(view->ImageRotation(), c.degrees) << int(c.orientation);
    }
    // The last case left the view at 270. Landscape left would turn it to 0, so an unchanged 270
    // shows that the switch stops the polling.
    view->AutoRotation = false;
    HoldDevice(Engine::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(view->ImageRotation(), 270);
}

TEST(CustomTextureMapperRawImageTest, SizesOverTheLongSideInReferenceUnits) {
    struct Case {
        int screenWidth, screenHeight, width, height;
        float referenceWidth;
        std::optional<Engine::Vector2> size;
    };
    // The expected width is the screen's long side times the reference width over the short side:
    // 2340 * 720 / 1080 = 1560. The height keeps the picture's proportions: 1560 * 240 / 320 =
    // 1170. A zero picture height or an empty screen gives no size.
    const Case cases[] = {
        {2340, 1080, 240, 180, 1080, Engine::Vector2{2340, 1755}},
        {1080, 2340, 240, 180, 1080, Engine::Vector2{2340, 1755}},  // the long side, however held
        {2340, 1080, 240, 180, 540, Engine::Vector2{1170, 877.5f}},
        {2340, 1080, 640, 480, 1080, Engine::Vector2{2340, 1755}},
        {2340, 1080, 320, 240, 720, Engine::Vector2{1560, 1170}},
        {2340, 1080, 240, 0, 1080, std::nullopt},
        {0, 0, 240, 180, 1080, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = CustomTextureMapperRawImage::SizeFor(c.screenWidth, c.screenHeight, c.width, c.height,
                                                               c.referenceWidth);
        // Fatal, so that past the skip below both optionals are known to hold a value.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.screenWidth << "x" << c.screenHeight;
        if (!size) continue;
        EXPECT_NEAR(size->x, c.size->x, 1e-2f);
        EXPECT_NEAR(size->y, c.size->y, 1e-2f);
    }
}

TEST_F(SampleViewsTest, TheCustomViewSizesItselfFromTheConfigurationEveryPeriod) {
    auto* scaler = canvas->gameObject().AddComponent<Engine::CanvasScaler>();
    // The width of 540 is the reference width passed to SizeFor further down; the two must agree.
    scaler->referenceResolution = {540, 1170};
    auto* cell = MakeCell("Cell", {400, 400});
    auto* view = MakeViewer<CustomTextureMapperRawImage>(cell, {100, 100}, [](auto& v) { v.CheckResolutionPeriod = 5; });
    auto* rt = view->GetComponent<Engine::RectTransform>();
    player.Step();
    EXPECT_EQ(rt->sizeDelta.x, 100.0f) << "no stream, no sizing";
    StartTof();
    // Six steps against a period of 5, so at least one size check falls within them wherever the
    // period began.
    for (int i = 0; i < 6; ++i) player.Step();
    auto configuration = tof->GetProperty<Tof::CameraConfigurationProperty>(
        std::make_shared<Tof::CameraConfigurationProperty>());
    ASSERT_TRUE(configuration);
    // Computed from the live screen and stream configuration, so the test does not depend on the
    // resolution the simulated phone delivers.
    const auto expected = CustomTextureMapperRawImage::SizeFor(Engine::Screen::width(), Engine::Screen::height(),
                                                               configuration->width, configuration->height, 540);
    ASSERT_TRUE(expected);
    EXPECT_NEAR(rt->sizeDelta.x, expected->x, 1e-2f);
    EXPECT_NEAR(rt->sizeDelta.y, expected->y, 1e-2f);
    // Spoils the size on purpose: only a repeated check can restore it, which a view sized once at
    // stream start would fail.
    rt->sizeDelta = {10, 10};
    for (int i = 0; i < 6; ++i) player.Step();
    EXPECT_NEAR(rt->sizeDelta.x, expected->x, 1e-2f) << "sized again within one period";
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample
