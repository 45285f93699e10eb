#include <gtest/gtest.h>

#include "engine/lines/LineRenderer.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/RenderPlayerTest.h"

namespace Engine {
namespace {

const Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255);

class LinesTest : public Testing::RenderPlayerTest {
protected:
    static std::shared_ptr<Material> VertexColor() {
        return std::make_shared<Material>(Shader::Find("Unlit/VertexColor"));
    }
    // Rows of the screen (32 x 64) that the line covers in column x.
    static int CoveredRows(int x) {
        int rows = 0;
        for (int y = 0; y < 64; ++y) rows += !(Pixel(x, y) == kBlack);
        return rows;
    }
};

TEST_F(LinesTest, ALineIsAStripOfItsWidthFacingTheCamera) {
    MakeCamera("Camera");
    auto* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->sharedMaterial(VertexColor());
    line->startColor = line->endColor = Color::red();
    line->startWidth = line->endWidth = 0.5f;
    const Vector3 points[] = {{-3, 0, 5}, {0, 0, 5}, {3, 0, 5}};
    line->SetPositions(points);
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kRed);
    EXPECT_EQ(Pixel(16, 50), kBlack);
    const int thick = CoveredRows(16);
    EXPECT_GT(thick, 0);

    line->startWidth = line->endWidth = 1.0f;  // twice as wide: about twice the rows
    player.Step();
    EXPECT_NEAR(CoveredRows(16), 2 * thick, 2);

    line->useWorldSpace = false;  // the same points, now under a moved object
    o->transform().position({0, 100, 0});
    player.Step();
    EXPECT_EQ(CoveredRows(16), 0);
}

TEST_F(LinesTest, PositionCountGrowsWithZerosAndBadIndicesAreRefused) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positionCount(60);
    line->SetPosition(59, {1, 2, 3});
    line->positionCount(120);  // grows by 60, keeping what was set
    EXPECT_EQ(line->positionCount(), 120);
    EXPECT_TRUE(line->GetPosition(59) == Vector3(1, 2, 3));
    EXPECT_TRUE(line->GetPosition(119) == Vector3::zero());
    line->SetPosition(120, {9, 9, 9});
    line->positionCount(-1);
    EXPECT_EQ(line->positionCount(), 120);
    EXPECT_TRUE(console.ContainsError("index 120 is outside 0..119")) << console.Text();
    EXPECT_TRUE(console.ContainsError("cannot be negative"));
    EXPECT_TRUE(line->GetPosition(500) == Vector3::zero());
}

TEST_F(LinesTest, ATrailKeepsPointsForItsTimeAndClears) {
    MakeCamera("Camera");
    auto* o = GameObject::Create("Tip");
    o->transform().position({-2, 0, 5});
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->sharedMaterial(VertexColor());
    trail->startColor = trail->endColor = Color::red();
    trail->startWidth = trail->endWidth = 0.3f;
    trail->time = 1.0f;
    trail->minVertexDistance = 0.1f;
    // 0.06 per frame: a point every other frame.
    for (int i = 0; i < 20; ++i) {
        o->transform().Translate({0.06f, 0, 0}, Space::World);
        player.Step();
    }
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_NEAR(trail->GetPosition(0).x, -1.94f, 1e-4);
    EXPECT_EQ(Pixel(16, 32), Color32(0, 0, 0, 255));  // the trail is left of the centre
    int lit = 0;
    for (int x = 0; x < 16; ++x) lit += Pixel(x, 32) == kRed;
    EXPECT_GT(lit, 3);

    // Standing still for over a second: the old points age out; a point at the object
    // starts the trail again.
    player.RunSeconds(0.5);
    EXPECT_LT(trail->positionCount(), 10);
    player.RunSeconds(1.0);
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, -0.8f, 1e-4);

    o->transform().Translate({0.5f, 0, 0}, Space::World);
    player.Step();
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    player.Step();
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
}  // namespace Engine
