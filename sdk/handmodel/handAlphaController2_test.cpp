/*
 * Runs the fade on the rigged hand template, frame by frame. The fixture instantiates the rig and
 * keeps its remapper, fade component and skin; Show and Lose set what the remapper is told, and
 * the player's frames then move the counter. The tests read the fade's values, the material's
 * settings, the renderer's active flag or a rendered pixel.
 */
#include "sdk/handmodel/handAlphaController2.h"

#include <gtest/gtest.h>

#include "engine/render/StandardShader.h"
#include "engine/scene/Template.h"
#include "sdk/handmodel/handBoneRemapper3.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Vector3;
using kvar::device::HandSide;

class HandAlphaTest : public Testing::HandRigTest {
protected:
    void SetUp() override {
        HandRigTest::SetUp();
        rig = Engine::Template::Load("Prefabs/HandRig")->Instantiate();
        remapper = rig->GetComponent<handBoneRemapper3>();
        remapper->currentRecognizeConfig->processLevel = ProcessLevel::HandPoints;
        alpha = rig->GetComponent<handAlphaController2>();
        skin = rig->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    }
    void Show(const Vector3& wrist = {0, -0.09f, 0.42f}) {
        remapper->OnHandsCalculated(Points(kOpen, HandSide::Right, wrist), HandStatus::RightHand);
    }
    void Lose() { remapper->OnHandsCalculated(nullptr, HandStatus::NoHand); }
    // Looked up on each call, since the renderer gets materials of its own at start-up and an
    // earlier reference would miss the changes.
    Engine::Material& SkinMaterial() { return *skin->sharedMaterials[0]; }

    Engine::GameObject* rig = nullptr;
    handBoneRemapper3* remapper = nullptr;
    handAlphaController2* alpha = nullptr;
    Engine::SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(HandAlphaTest, TheFadeSwitchesToOpaqueAtFullAlphaAndBackWhenTheHandIsLost) {
    auto expectMode = [&](bool fading) {
        Engine::Material& m = SkinMaterial();
        EXPECT_EQ(m.GetFloat("_Mode"), fading ? 2.0f : 0.0f);
        EXPECT_EQ(m.GetTag("RenderType", false), fading ? "Transparent" : "Opaque");
        EXPECT_EQ(m.GetInt("_SrcBlend"), fading ? 5 : 1);
        EXPECT_EQ(m.GetInt("_DstBlend"), fading ? 10 : 0);
        EXPECT_EQ(m.GetInt("_ZWrite"), fading ? 0 : 1);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), fading);
        EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        // The opaque mode writes -1, which reads back as the Geometry queue.
        EXPECT_EQ(m.renderQueue(), fading ? Engine::RenderQueue::Transparent : Engine::RenderQueue::Geometry);
    };
    player.Step();
    expectMode(true);  // switched to fading at start-up; nothing tracked yet
    EXPECT_EQ(SkinMaterial().color().a, 0.0f);
    Show();
    // The hand stands more than 0.3 away, so the counter alone sets alpha. Frame 15 reaches 15 /
    // 15 and turns opaque; two more frames show that the counter stops there.
    for (int frame = 1; frame <= 17; ++frame) {
        SCOPED_TRACE(frame);
        player.Step();
        const int counter = std::min(frame, 15);
        EXPECT_EQ(alpha->handCounter, counter);
        EXPECT_FLOAT_EQ(alpha->currentMultiply, counter / 15.0f);
        EXPECT_NEAR(SkinMaterial().color().a, counter / 15.0f, 1e-6f);
        expectMode(counter < 15);
    }
    Lose();
    // The first lost frame gives 14 / 15, so fading is back at once; the sixteenth shows the
    // counter held at 0.
    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        player.Step();
        EXPECT_EQ(alpha->handCounter, std::max(15 - frame, 0));
        expectMode(true);
    }
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(HandAlphaTest, TheHandTurnsTransparentNearTheNode) {
    EXPECT_FLOAT_EQ(handAlphaController2::ratioInMinMax(0.2f, 0.3f, 0.1f), 0.5f);
    struct Case {
        float dist, alpha;
    };
    // Halfway is (0.2 - 0.1) / 0.2 = 0.5; 0.1 and 0.3 are the ends of the ramp, and the other two
    // lie outside it.
    for (const Case c : {Case{0.2f, 0.5f}, Case{0.35f, 1.0f}, Case{0.05f, 0.0f}, Case{0.1f, 0.0f}, Case{0.3f, 1.0f}}) {
        SCOPED_TRACE(c.dist);
        Show({0, 0, c.dist});
        // The fade-in need not finish, because currentAlpha holds the distance factor without the
        // counter's.
        player.RunFrames(2);
        EXPECT_NEAR(alpha->dist, c.dist, 1e-5f);
        EXPECT_NEAR(alpha->currentAlpha, c.alpha, 1e-5f);
    }
}

TEST_F(HandAlphaTest, ARendererWithoutTheColourOnEveryMaterialIsShownOrHidden) {
    auto bare = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::StandardShader::Name));
    // Added before the first frame, because Start examines the materials once.
    skin->sharedMaterials.push_back(bare);
    player.Step();
    EXPECT_FALSE(skin->gameObject().activeSelf());
    Show();
    player.RunFrames(7);  // 7 / 15 is not above half
    EXPECT_FALSE(skin->gameObject().activeSelf());
    // The eighth frame gives 8 / 15 = 0.53, above half.
    player.Step();
    EXPECT_TRUE(skin->gameObject().activeSelf());
}

TEST_F(HandAlphaTest, AtHalfAlphaTheHandBlendsHalfWithWhatIsBehind) {
    Engine::Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 40;
    cam->backgroundColor = Engine::Color(0.1f, 0.1f, 0.12f, 1);
    cam->targetTexture = std::make_shared<Engine::RenderTexture>(96, 128, 24);
    // An even term, so that 8 of 16 is exactly half; with 15 no frame would give it.
    alpha->fadeTerm = 16;
    Show();
    player.RunFrames(40);
    // The middle of the palm: one surface only.
    const Engine::Color32 full = cam->targetTexture->GetPixel32(48, 46);
    // Lost, the pose stays and the counter runs down to 8 of 16.
    Lose();
    player.RunFrames(8);
    ASSERT_EQ(alpha->handCounter, 8);
    const Engine::Color32 half = cam->targetTexture->GetPixel32(48, 46);
    // The camera's background colour in bytes: 0.1 * 255 = 25.5 becomes 26, and 0.12 * 255 = 30.6
    // becomes 31.
    const Engine::Color32 background(26, 26, 31, 255);
    // If the pixel missed the hand, both readings would be background and the checks below would
    // pass anyway.
    EXPECT_NE(full.r, background.r);
    EXPECT_NEAR(half.r, (full.r + background.r) / 2.0, 2.0);
    EXPECT_NEAR(half.g, (full.g + background.g) / 2.0, 2.0);
    EXPECT_NEAR(half.b, (full.b + background.b) / 2.0, 2.0);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
