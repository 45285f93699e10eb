#include "sdk/tof/TextureMapperRawImage.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/tof/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::ScreenOrientation;
using Engine::Vector2;

// The mapper with its state readable.
class ProbedMapper : public TextureMapperRawImage {
public:
    using TextureMapperRawImage::checkResolutionCounter;
    using TextureMapperRawImage::imageRotation;
};

class TofRawImageTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
    }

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
    const Case cases[] = {
        {ScreenOrientation::LandscapeLeft, 0, {1080, 810.2025f}},
        {ScreenOrientation::Portrait, 270, {1439.64f, 1080}},
        {ScreenOrientation::LandscapeRight, 180, {1080, 810.2025f}},
        {ScreenOrientation::PortraitUpsideDown, 90, {1439.64f, 1080}},
    };
    ProbedMapper* m = MakeMapper(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        HoldPhone(c.held);
        player.Step();
        EXPECT_EQ(m->imageRotation, c.rotation);
        EXPECT_LT(Engine::Quaternion::Angle(
                      Element(m).localRotation(),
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
    Element(m).sizeDelta = {10, 10};
    player.RunFrames(3);
    EXPECT_EQ(Element(m).sizeDelta, Vector2(10, 10)) << "same parent, no refresh: left alone";
    cell->sizeDelta = {800, 1000};
    player.Step();
    EXPECT_NEAR(Element(m).sizeDelta.x, 800, 0.01f);
    EXPECT_NEAR(Element(m).sizeDelta.y, 800 / 1.333f, 0.01f);
}

TEST_F(TofRawImageTest, WithoutAStreamTheAspectRatioIsNeverRefreshed) {
    ProbedMapper* m = MakeMapper(false, {1080, 1920}, {500, 240});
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
    image->material(nullptr);
    HoldPhone(ScreenOrientation::Portrait);
    VantrixTofManager::OnStreamStarted(tof, nullptr, nullptr, nullptr);
    player.Step();
    EXPECT_EQ(m->imageRotation, 0);
    EXPECT_EQ(image->material(), Engine::Graphic::defaultMaterial());
    m->enabled(true);
    EXPECT_EQ(m->imageRotation, 270) << "enabling turns it at once";
    VantrixTofManager::OnStreamStarted(tof, nullptr, nullptr, nullptr);
    EXPECT_EQ(image->material(), depth) << "a start sets the picture again";
}

}  // namespace
}  // namespace Vantrix::V0::Tof
