#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/render/MeshFilter.h"
#include "engine/ui/EventSystem.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/sample/CompareDaDorira.h"
#include "sdk/quillbex/RawData.h"
#include "sdk/dadorira/sample/DaDoriraAnchoredObject.h"
#include "sdk/dadorira/sample/ObjectPlacement.h"
#include "sdk/dadorira/sample/RotateAroundZAxisOnOrientationChange.h"
#include "sdk/dadorira/sample/RotateImage.h"
#include "sdk/dadorira/testing/PlaneWorldFixture.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

using Engine::ScreenOrientation;

TEST(CompareDaDoriraTest, InvalidDepthComesFromTheDeviceAttributes) {
    struct Case {
        const char* attributes;
        std::int32_t expected;
    };
    const Case cases[] = {
        {R"([{"useDepthInvalidValueConvert": "true", "depthInvalidValueFrom": "32001", "depthInvalidValueTo": "0"}])", 0},
        {R"( [ {"useDepthInvalidValueConvert": "false", "depthInvalidValueFrom": "65535", "depthInvalidValueTo": "0"} ]
)",
         65535},
        {R"({"depthInvalidValueFrom": "7"})", 7},
        {R"({"useDepthInvalidValueConvert": "true", "depthInvalidValueTo": "zero"})", 32001},
        {R"({"useDepthInvalidValueConvert": "true", "depthInvalidValueTo": 5})", 32001},
        {"not json at all", 32001},
        {"", 32001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(CompareDaDorira::InvalidDepthOf(c.attributes), c.expected);
    }
}

TEST(CompareDaDoriraTest, DifferencesUseTheLowThirteenBitsAndSkipInvalidSamples) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> tof;
        std::vector<std::uint16_t> daDorira;
        std::int32_t invalid;
        float multiplier;
        std::int64_t total;
        std::vector<std::int16_t> shown;
        std::size_t compared;
    };
    const Case cases[] = {
        {"only the depth bits count", {0x2123}, {0x0100}, 32001, 1, 35, {35}, 1},
        {"an invalid ToF sample adds nothing", {0, 500}, {300, 400}, 0, 1, 100, {0, 100}, 2},
        {"the multiplier scales what is shown only", {10, 20}, {13, 10}, 32001, 2, 13, {6, 20}, 2},
        {"a shorter ToF frame: only what both hold", {10}, {13, 99, 7}, 32001, 1, 3, {3, 0, 0}, 1},
        {"a longer ToF frame: only what both hold", {10, 20, 30}, {13}, 32001, 1, 3, {3}, 1},
        {"no ToF frame yet", {}, {13, 14}, 32001, 1, 0, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int16_t> shown;
        std::size_t compared = 99;
        EXPECT_EQ(CompareDaDorira::Compare(c.tof, c.daDorira, c.invalid, c.multiplier, shown, compared), c.total);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(compared, c.compared);
    }
}

TEST(SampleRotationTest, OrientationsTurnObjectsAndImages) {
    struct Case {
        ScreenOrientation orientation;
        std::optional<float> z;
        float imageAngle;
        Engine::Vector2 imageSize;
    };
    const Case cases[] = {
        {ScreenOrientation::Portrait, 270.0f, 270, {300, 400}},
        {ScreenOrientation::PortraitUpsideDown, 90.0f, 90, {300, 400}},
        {ScreenOrientation::LandscapeLeft, 0.0f, 0, {400, 300}},
        {ScreenOrientation::LandscapeRight, 180.0f, 180, {400, 300}},
        {ScreenOrientation::AutoRotation, std::nullopt, 0, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        EXPECT_EQ(RotateAroundZAxisOnOrientationChange::AngleFor(c.orientation), c.z);
        const auto [angle, size] = RotateImage::TurnFor(c.orientation, {400, 300});
        EXPECT_EQ(angle, c.imageAngle);
        EXPECT_EQ(size.x, c.imageSize.x);
        EXPECT_EQ(size.y, c.imageSize.y);
    }
}

class SampleUtilitiesTest : public ThirdParty::DaDoriraConnector::Testing::PlaneWorldTest {};

TEST_F(SampleUtilitiesTest, ATapPlacesAnchoredObjectsOnPlanesButNotThroughTheUi) {
    WriteAsset("Resources/Prefabs/Placed.json",
               R"({"name": "Placed", "components": [{"type": "Vantrix::V0::DaDorira::Sample::DaDoriraAnchoredObject"}]})");
    auto* placement = Engine::GameObject::Create("Placement")->AddComponent<ObjectPlacement>();
    placement->placedTemplate = "Prefabs/Placed";
    RunSeconds(1.0);
    const auto floor = PointOn(Platform::DaDorira::ARPlaneSemanticLabel::PLANE_FLOOR);
    ASSERT_TRUE(floor);
    Tap(*floor);
    ASSERT_GE(placement->Placed(), 1);
    auto* placed = Engine::Object::FindObjectOfType<DaDoriraAnchoredObject>();
    ASSERT_TRUE(placed);
    ASSERT_TRUE(placed->anchor);
    EXPECT_LT((placed->transform().position() - placed->anchor->GetPose().position).magnitude(), 1e-5f);
    EXPECT_NEAR(placed->transform().position().y, 0.0f, 1e-3f) << "on the floor";
    const int before = placement->Placed();
    Tap(Engine::Vector2(-50, -50));  // off the screen: no hit
    EXPECT_EQ(placement->Placed(), before);
}

TEST_F(SampleUtilitiesTest, ComparisonRunsWhileAnotherThreadPublishesToFFrames) {
    auto* compare = Engine::GameObject::Create("Compare")->AddComponent<CompareDaDorira>();
    RunSeconds(0.3);
    std::atomic<bool> stop{false};
    std::thread tof([&] {
        for (int i = 0; !stop.load(); ++i) {
            auto depth = std::make_shared<V0::Tof::DepthData>(Quillbex::RawData{});
            depth->Data(std::vector<std::int16_t>(static_cast<std::size_t>(240 * 180), static_cast<std::int16_t>(i % 4000)));
            compare->PublishTofDepth(std::move(depth));
        }
    });
    RunSeconds(1.0);
    stop = true;
    tof.join();
    EXPECT_EQ(compare->Differences().size(), static_cast<std::size_t>(240 * 180));
    EXPECT_GT(compare->TotalDifference(), 0);
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample
