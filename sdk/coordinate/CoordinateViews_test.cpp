// The coordinate module's views: the coordinate mapper raw image, the settings loader and the
// paste box.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "sdk/coordinate/CoordinateMapperRawImage.h"
#include "sdk/coordinate/PasteSettingsBox.h"
#include "sdk/coordinate/SettingsLoader.h"
#include "sdk/coordinate/VantrixCoordinateManager.h"
#include "sdk/testing/ViewerPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Coordinate {
namespace {

// Runs each test with a ToF and a coordinate manager in place. The ToF stream stays off until a
// test calls StartTof, so a test can set up its subscribers first.
class CoordinateViewsTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        // The stream events are static, so handlers added by an earlier test would still be called
        // in this one.
        Tof::VantrixTofManager::ClearStreamEvents();
        tof = Add<Tof::VantrixTofManager>();
        coordinate = Add<VantrixCoordinateManager>();
        // The coordinate manager's Start only launches a coroutine, which starts the stream one
        // frame later; hence more than one step.
        player.Step();
        player.Step();
    }
    void TearDown() override {
        Tof::VantrixTofManager::ClearStreamEvents();
        ViewerPhone::TearDown();
    }
    // Starting may take several frames, so this steps until the stream reports active, 20 steps at
    // most. A failed ASSERT here leaves only this helper; the calling test runs on.
    void StartTof() {
        tof->StartStream(false);
        for (int i = 0; i < 20 && !tof->IsStreamActive(); ++i) player.Step();
        ASSERT_TRUE(tof->IsStreamActive());
    }

    Tof::VantrixTofManager* tof = nullptr;
    VantrixCoordinateManager* coordinate = nullptr;
};

TEST_F(CoordinateViewsTest, TheMapperShowsTheDepthPictureInColourPixels) {
    StartTof();
    auto* cell = MakeCell("Cell", {400, 400});
    auto* view = MakeViewer<CoordinateMapperRawImage>(cell, {400, 300}, [](CoordinateMapperRawImage&) {});
    Pump("vantrix_tof_camera2_stream");
    player.Step();
    // The view takes the pumped frame in its own per-frame work, so the checks have to wait for
    // these steps.
    player.Step();
    auto settings = coordinate->SettingsProperty();
    ASSERT_TRUE(settings);
    // Widened before the product, which is the number of samples expected: one per colour pixel,
    // whatever the size of the depth picture.
    const std::size_t pixels = std::size_t(settings->colorWidth) * settings->colorHeight;
    ASSERT_EQ(view->MappedDepth().size(), pixels);
    EXPECT_EQ(view->DepthTexture()->width(), settings->colorWidth);
    EXPECT_EQ(image->texture, view->DepthTexture());
    std::size_t none = 0, seen = 0;
    for (std::int16_t s : view->MappedDepth()) {
        // A comparison adds 0 or 1. The marker 32001 is itself positive, so the count of real
        // samples has to exclude it.
        none += s == CoordinateMapperRawImage::NoDepth;
        seen += s > 0 && s != CoordinateMapperRawImage::NoDepth;
    }
    EXPECT_GT(none, 0u);
    EXPECT_GT(seen, pixels / 4) << "the depth camera sees a part of the colour picture";
    EXPECT_NEAR(view->AspectRatio, float(settings->colorWidth) / settings->colorHeight, 1e-5f);

    // The same frame maps the same way again.
    const std::vector<std::int16_t> before = view->MappedDepth();
    view->ProcessCoordinate();
    EXPECT_EQ(view->MappedDepth(), before);
}

// A 3 x 2 colour picture over a 2 x 2 depth picture: each colour pixel names one depth pixel,
// none (-1 in either coordinate) or one outside the depth picture.
struct MapperFixture : CoordinateMapperRawImage {
    using CoordinateMapperRawImage::MapDepth;
};

DepthPointProperty At(int x, int y) {
    DepthPointProperty p;
    p.x = x;
    p.y = y;
    return p;
}

// Checks the mapping rule by hand on a picture small enough to trace, with different depth and
// colour widths so that mixing them up changes the result.
TEST_F(CoordinateViewsTest, EachColourPixelShowsTheDepthSampleItNames) {
    const std::vector<std::int16_t> depth = {100, 200, 300, 400};  // row by row, 2 wide
    const std::vector<DepthPointProperty> points = {
        At(1, 1), At(0, 0), At(-1, -1),  // (1,1) is sample 3, not 1 + 1 = sample 2 or 1 * 2 = sample 2
        At(1, 0), At(-1, 1), At(0, 2),   // one coordinate -1; a row past the picture
    };
    auto& mapper = *Engine::GameObject::Create("Mapper")->AddComponent<MapperFixture>();
    // A sample's index is y * 2 + x, with the depth width: (1,0) gives 1, so 200, and (0,2) gives
    // 4, past the last index 3. (-1,1) would give 1, which is a valid index, so it has to be
    // refused for its coordinate and not for its index.
    ASSERT_TRUE(mapper.MapDepth(points, depth, 2, 3, 2));
    const std::int16_t none = CoordinateMapperRawImage::NoDepth;
    EXPECT_EQ(mapper.MappedDepth(), (std::vector<std::int16_t>{400, 100, none, 200, none, none}));

    // A mapping of another size is no mapping: the picture stays.
    EXPECT_FALSE(mapper.MapDepth({At(0, 0)}, depth, 2, 3, 2));
    EXPECT_EQ(mapper.MappedDepth()[0], 400);
}

TEST_F(CoordinateViewsTest, TheLoaderRepublishesTheCalibrationAtEveryToFStart) {
    auto* loader = Engine::GameObject::Create("Loader")->AddComponent<SettingsLoader>();
    std::vector<float> rotation;
    Engine::Vector3 translation;
    int full = 0;
    loader->SettingsLoaded.Add([&](std::vector<float> r, Engine::Vector3 t) {
        rotation = std::move(r);
        translation = t;
    });
    loader->FullSettingsLoaded.Add([&](std::shared_ptr<Tof::CalibrationSettingsProperty>) { ++full; });
    // The loader subscribes to the stream start in its own Start, so it needs this frame before
    // the ToF stream starts.
    player.Step();
    StartTof();
    ASSERT_EQ(rotation.size(), 9u);
    EXPECT_EQ(full, 1);
    const auto settings = tof->CalibrationSettings();
    // Index 4 is the fifth of the elements a to i, so it matches e only when they arrive in that
    // order.
    EXPECT_FLOAT_EQ(rotation[4], settings->R.e);
    EXPECT_FLOAT_EQ(translation.z, settings->T.z);
}

TEST_F(CoordinateViewsTest, ThePasteBoxShowsTheCalibrationAndHowItWasChosen) {
    Tof::CalibrationSettingsProperty s;
    s.colorWidth = 640;
    s.colorHeight = 480;
    s.depthWidth = 240;
    s.depthHeight = 180;
    // The numbers are values of the ToF manager's status enum: 2 is a calibration for the
    // requested colour size, 0 the basic one. Sizes are printed for the first only, depth before
    // colour.
    EXPECT_EQ(PasteSettingsBox::AppliedValue(s, 2), "D(240,180) C(640,480)");
    EXPECT_EQ(PasteSettingsBox::AppliedValue(s, 0), "BasicCalibration");

    auto* box = Engine::GameObject::Create("Box")->AddComponent<PasteSettingsBox>();
    auto* text = Engine::GameObject::Create("Text", &canvas->transform())->AddComponent<Engine::Text>();
    auto* panel = Engine::GameObject::Create("Panel");
    box->calibrationInput = text;
    box->calibSettingPanel = panel;
    // Runs the box's Start, which subscribes it to the ToF manager; a calibration set earlier
    // would not reach the text.
    player.Step();
    // The setter calls the box's handler before it returns, so the text can be checked without
    // another step. The record's isCalibrated was left false, which gives the "Calibrated: False"
    // line.
    tof->CalibrationSettings(std::make_shared<Tof::CalibrationSettingsProperty>(s));
    EXPECT_NE(text->text.find("\nApplied value: "), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("\nCalibrated: False"), std::string::npos) << text->text;
    EXPECT_EQ(text->text.rfind("640,480\nApplied"), text->text.find("640,480\nApplied"));
    // The panel is active when created, so the first click hides it and the second shows it again.
    box->OnClickButton();
    EXPECT_FALSE(panel->activeSelf());
    box->OnClickButton();
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace Vantrix::V0::Coordinate
