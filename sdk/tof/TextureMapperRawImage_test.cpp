/*
 * Checks the raw-image mapper's rotation, size, material and texture on a simulated phone, ending
 * with one test that compares a drawn pixel with the expected depth colour. The fixture creates
 * the manager first, and each test then makes a cell as parent and a mapper inside it, whose
 * protected state a small subclass exposes. Most checks follow one pattern: change one input, step
 * a frame, compare. Tests that need a configuration or real textures start the stream through
 * StartTof.
 */
#include "sdk/tof/TextureMapperRawImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/render/DepthColorMap.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::ScreenOrientation;
using Engine::Vector2;

// The mapper with its state readable.
class ProbedMapper : public TextureMapperRawImage {
public:
    using TextureMapperRawImage::checkResolutionCounter;
    using TextureMapperRawImage::element;
};

// The materials are plain named objects, told apart by pointer; just the wall test swaps in one
// loaded from a file.
class TofRawImageTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
    }

    // The mapper takes the fixture's materials at this moment, so a test that wants another one
    // must replace the member before calling this.
    ProbedMapper* MakeMapper(bool maximize, Vector2 parentSize = {1080, 1920},
                             Vector2 ownSize = {320, 240}) {
        cell = MakeCell("Cell", parentSize);
        return MakeViewer<ProbedMapper>(cell, ownSize, [&](ProbedMapper& m) {
            m.depthViewMaterial = depth;
            m.confidenceViewMaterial = confidence;
            m.confidenceViewMaterialDepthPrivate = confidencePrivate;
            m.Maximize = maximize;
        });
    }

    Engine::RectTransform& Element(ProbedMapper* m) {
        return *m->GetComponent<Engine::RectTransform>();
    }

    // Starts the ToF stream with textures (the stand-in's default configuration, 320 x 240).
    void StartTof() {
        tof->StartStream(true);
        // The wait can end without the stream being active, hence the assertion. A fatal assertion
        // in a helper returns from the helper alone, and the calling test runs on.
        player.RunUntil([&] { return tof->IsStreamActive(); }, 10);
        ASSERT_TRUE(tof->IsStreamActive());
    }

    VantrixTofManager* tof = nullptr;
    Engine::RectTransform* cell = nullptr;
    std::shared_ptr<Engine::Material> depth = NamedMaterial("depth");
    std::shared_ptr<Engine::Material> confidence = NamedMaterial("confidence");
    std::shared_ptr<Engine::Material> confidencePrivate = NamedMaterial("confidence, private");
};

TEST_F(TofRawImageTest, FitsIntoItsParentTurnedWithTheDevice) {
    struct Case {
        ScreenOrientation held;
        int rotation;
        Vector2 size;
    };
    // With the ratio 1.333 in a 1080 x 1920 parent, an element at 0 or 180 degrees is limited by
    // the width: 1080 / 1.333 = 810.2025 high. At 90 or 270 degrees its own height lies along the
    // parent's width, so the height is 1080 and the width 1080 x 1.333 = 1439.64, which still fits
    // into 1920.
    const Case cases[] = {
        {ScreenOrientation::LandscapeLeft, 0, {1080, 810.2025f}},
        {ScreenOrientation::Portrait, 270, {1439.64f, 1080}},
        {ScreenOrientation::LandscapeRight, 180, {1080, 810.2025f}},
        {ScreenOrientation::PortraitUpsideDown, 90, {1439.64f, 1080}},
    };
    // One mapper goes through all the cases, so each case also checks the change from the previous
    // orientation.
    ProbedMapper* m = MakeMapper(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        HoldPhone(c.held);
        player.Step();
        EXPECT_EQ(m->element.imageRotation, c.rotation);
        EXPECT_LT(
            Engine::Quaternion::Angle(Element(m).localRotation(),
                                      Engine::Quaternion::AngleAxis(static_cast<float>(c.rotation),
                                                                    Engine::Vector3::forward())),
            0.01f);
        EXPECT_NEAR(Element(m).sizeDelta.x, c.size.x, 0.01f);
        EXPECT_NEAR(Element(m).sizeDelta.y, c.size.y, 0.01f);
    }
}

TEST_F(TofRawImageTest, WithMaximizeTheSizeIsRecomputedOnlyWhenTheParentChanges) {
    HoldPhone(ScreenOrientation::LandscapeLeft);
    ProbedMapper* m = MakeMapper(true);
    player.Step();
    ASSERT_NEAR(Element(m).sizeDelta.y, 810.2025f, 0.01f);
    // A size that fitting would not produce, used as a marker: if it survives, the element was not
    // resized.
    Element(m).sizeDelta = {10, 10};
    player.RunFrames(3);
    EXPECT_EQ(Element(m).sizeDelta, Vector2(10, 10)) << "same parent, no refresh: left alone";
    // At the new width of 800 the height is 800 / 1.333, about 600, which fits into 1000, so the
    // width is again the limit.
    cell->sizeDelta = {800, 1000};
    player.Step();
    EXPECT_NEAR(Element(m).sizeDelta.x, 800, 0.01f);
    EXPECT_NEAR(Element(m).sizeDelta.y, 800 / 1.333f, 0.01f);
}

TEST_F(TofRawImageTest, WithoutAStreamTheAspectRatioIsNeverRefreshed) {
    ProbedMapper* m = MakeMapper(false, {1080, 1920}, {500, 240});
    // 45 frames are more than the period of 30, so a refresh that depended on the counter alone
    // would have happened by now.
    player.RunFrames(45);
    EXPECT_EQ(m->checkResolutionCounter, 45) << "no stream, no playback: the counter keeps growing";
    EXPECT_FLOAT_EQ(m->AspectRatio, 1.333f);
    EXPECT_EQ(Element(m).sizeDelta, Vector2(500, 240)) << "without a refresh the size is kept";
}

TEST_F(TofRawImageTest, TheTypeChoosesMaterialAndTextureOneFrameAfterEnablingAndOnEachChange) {
    ProbedMapper* m = MakeMapper(false);
    EXPECT_EQ(image->material(), Engine::Graphic::defaultMaterial()) << "nothing before the frame";
    player.Step();
    EXPECT_EQ(image->material(), depth);
    // No stream has been started, so this shows that the mapper passes on what the manager holds,
    // not that there is a picture.
    EXPECT_EQ(image->texture, tof->DepthTexture());
    m->type = TextureMapperRawImage::Type::Confidence;
    player.Step();
    EXPECT_EQ(image->material(), confidence) << "no configuration read: the plain material";
    EXPECT_EQ(image->texture, tof->ConfidenceTexture());
    m->type = TextureMapperRawImage::Type::Depth;
    player.Step();
    EXPECT_EQ(image->material(), depth);
}

TEST_F(TofRawImageTest, DisabledItNeitherTurnsNorFollowsStarts) {
    HoldPhone(ScreenOrientation::LandscapeLeft);
    ProbedMapper* m = MakeMapper(false);
    player.Step();
    m->enabled(false);
    // Clearing the material makes any later assignment visible; a raw image without one reports
    // the default material, as the check below expects.
    image->material(nullptr);
    HoldPhone(ScreenOrientation::Portrait);
    // Null textures do no harm to this mapper, which reads the manager's textures and not the
    // event's.
    VantrixTofManager::OnStreamStarted(tof, nullptr, nullptr, nullptr);
    player.Step();
    EXPECT_EQ(m->element.imageRotation, 0);
    EXPECT_EQ(image->material(), Engine::Graphic::defaultMaterial());
    m->enabled(true);
    // No frame is stepped after enabling, so the turn must come from OnEnable itself.
    EXPECT_EQ(m->element.imageRotation, 270) << "enabling turns it at once";
    VantrixTofManager::OnStreamStarted(tof, nullptr, nullptr, nullptr);
    // Again without a frame in between: the handler sets the material directly, ahead of the
    // coroutine's first pass.
    EXPECT_EQ(image->material(), depth) << "a start sets the picture again";
}

TEST_F(TofRawImageTest, WithoutMaximizeARefreshFromTheRunningStreamSetsTheWidth) {
    ProbedMapper* m = MakeMapper(false, {1080, 1920}, {500, 240});
    // Differs from both the default 1.333 and the stream's 320 / 240, so a refresh cannot go
    // unnoticed.
    m->AspectRatio = 2.0f;
    StartTof();
    // Relies on the counter being 0 at this point: 29 frames bring it to 29, and the single step
    // that follows reaches the period of 30.
    player.RunFrames(m->CheckResolutionPeriod - 1);
    EXPECT_EQ(m->AspectRatio, 2.0f) << "not yet due";
    player.Step();
    EXPECT_EQ(m->checkResolutionCounter, 0);
    EXPECT_NEAR(m->AspectRatio, 320.0f / 240.0f, 1e-5f) << "from the 320 x 240 configuration";
    // The height of 240 is kept and the width follows from it: 240 x 320 / 240 = 320.
    EXPECT_NEAR(Element(m).sizeDelta.x, 320, 0.01f);
    EXPECT_EQ(Element(m).sizeDelta.y, 240);

    // A deliberately wrong width, which shows the exact frame in which the element is fitted
    // again.
    Element(m).sizeDelta = {999, 240};
    player.RunFrames(m->CheckResolutionPeriod - 1);
    EXPECT_EQ(Element(m).sizeDelta.x, 999) << "kept between two refreshes";
    player.Step();
    EXPECT_NEAR(Element(m).sizeDelta.x, 320, 0.01f) << "the next refresh, 30 frames later";
}

TEST_F(TofRawImageTest, APrivateDepthConfigurationShowsConfidenceWithItsOwnMaterial) {
    ProbedMapper* m = MakeMapper(false);
    StartTof();
    auto configuration = std::make_shared<CameraConfigurationProperty>();
    configuration->uid = -9999;  // a whole record, as a recording's
    configuration->width = 320;
    configuration->height = 240;
    configuration->isDepthPrivate = true;
    tof->SetProperty(configuration);
    ASSERT_TRUE(tof->GetProperty<CameraConfigurationProperty>()->isDepthPrivate);
    // The type is changed after the configuration is stored, because the mapper reads the
    // configuration when it picks a material; a new configuration alone does not make it pick
    // again.
    m->type = TextureMapperRawImage::Type::Confidence;
    player.Step();
    EXPECT_EQ(image->material(), confidencePrivate);
    EXPECT_EQ(image->texture, tof->ConfidenceTexture());
    ASSERT_TRUE(image->texture) << "the start made the textures";
}

// End to end on the simulated phone: a wall 2 m in front of the depth camera, seen through the
// real depth view material in a raw image on the portrait screen. The centre of the picture
// has the colour the depth colour map gives for the wall's distance.
TEST_F(TofRawImageTest, AWallTwoMetresAwayShowsTheColourOfTwoMetres) {
    // The phone stands at z 0, 1.5 m above the floor, and looks along negative z; the room ends at
    // z -2, which puts the wall 2 m ahead.
    const std::string scenario = (root.path() / "wall.json").string();
    std::ofstream(scenario) << R"({
        "seed": 3,
        "room": {"min": [-4, 0, -2], "max": [4, 3, 4],
                 "walls": {"color": [200, 200, 200], "ir_reflectivity": 0.9}},
        "phone": {"track": [{"t": 0, "position": [0, 1.5, 0], "forward": [0, 0, -1]}]}
    })";
    ::setenv("KVAR_SCENARIO", scenario.c_str(), 1);
    {
        std::ifstream in(std::string(KVAR_SOURCE_DIR) +
                         "/assets/Resources/Materials/DepthView.json");
        std::ostringstream text;
        text << in.rdbuf();
        WriteResource("Materials/DepthView.json", text.str());
    }
    // Must come before MakeMapper, which hands the fixture's material to the mapper.
    depth = Engine::Material::Load("Materials/DepthView");
    ASSERT_TRUE(depth);
    MakeMapper(true, {1080, 1920});
    StartTof();
    Pump("vantrix_tof_camera2_stream");
    player.RunFrames(2);  // the upload, then a frame drawn with it
    ASSERT_EQ(image->material(), depth);
    ASSERT_EQ(image->texture, tof->DepthTexture());

    auto& frame = Engine::Screen::frameBuffer();
    const Engine::Color32 centre = frame.GetPixel32(frame.width() / 2, frame.height() / 2);
    // The same 2 m as 2000 millimetres, the unit of the depth samples.
    const Engine::Color32 expected =
        Engine::DepthColorMap::Shade(2000, 13, 200, 5000, Engine::Color::black());
    // The sensor's noise at 2 m stays within a few millimetres: a few steps of the ramp.
    EXPECT_NEAR(centre.r, expected.r, 6);
    EXPECT_NEAR(centre.g, expected.g, 6);
    EXPECT_NEAR(centre.b, expected.b, 6);
    const auto samples = tof->DepthData()->Data();
    // Row 120, column 160 of the 320 x 240 picture, index 38560: the sample at its centre,
    // matching the pixel checked above.
    EXPECT_NEAR(samples[120 * 320 + 160], 2000, 25) << "the wall's distance, in millimetres";
}

}  // namespace
}  // namespace Vantrix::V0::Tof
