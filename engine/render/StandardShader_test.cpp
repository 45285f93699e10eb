/*
 * Checks the "Standard" shader at three levels: the RenderState that StateFor derives from a
 * material's numbers, the pixels one quad leaves on a small target, and a whole frame drawn
 * through a player. Both fixtures set full ambient and no direct light through the shader globals
 * and clear them afterwards, so expected colours can be worked out from base colour and alpha
 * alone. The pixel checks go through Mode, which puts blend factors, depth write and keyword on a
 * material, and OverBlue, which draws it over blue and reads one pixel back.
 */
#include "engine/render/StandardShader.h"

#include <gtest/gtest.h>

#include "engine/render/BindContext.h"
#include "engine/render/testing/PixelTarget.h"
#include "engine/render/testing/RenderPlayerTest.h"

namespace Engine {
namespace {

using Testing::PixelTarget;

// Unlit for the checks: full ambient light, no direct light, so the pixel is the base colour.
class StandardShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Shader::SetGlobalColor("_AmbientColor", Color::white());
        Shader::SetGlobalColor("_LightColor0", Color::black());
    }
    // The lighting set in SetUp is global to all shaders, so it is cleared here or it would carry
    // over into whatever test runs next.
    void TearDown() override { Shader::ClearGlobals(); }

    // Each call makes its own material, so values and keywords set in one case can't reach
    // another.
    static std::shared_ptr<Material> Standard(const Color& c) {
        auto m = std::make_shared<Material>(Shader::Find(StandardShader::Name));
        m->color(c);
        return m;
    }
    // Blend factors and keywords of the four modes a material editor offers.
    static void Mode(Material& m, int src, int dst, bool zWrite, const char* keyword) {
        m.SetInt("_SrcBlend", src);
        m.SetInt("_DstBlend", dst);
        m.SetInt("_ZWrite", zWrite ? 1 : 0);
        // All three keywords go off before one is switched on: the tests reuse one material for
        // several modes, and a keyword left from the previous mode would mix two pixel stages. A
        // null keyword leaves all three off.
        for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
            m.DisableKeyword(k);
        if (keyword) m.EnableKeyword(keyword);
    }
    // A blue background, then a quad of the material over the whole target.
    static Color32 OverBlue(const Material& m) {
        // The quad covers all 4 x 4 pixels, so (1, 1) is an inner pixel with no edge nearby. Where
        // the material drops its pixels, the blue of the clear is what comes back.
        PixelTarget px(4, 4);
        px.raster.Clear(true, true, Color::blue());
        px.DrawOrtho(*PixelTarget::RectMesh(0, 0, 4, 4), m);
        return px.At(1, 1);
    }
};

TEST_F(StandardShaderTest, BlendFactorsAndDepthWriteComeFromTheMaterial) {
    struct Case {
        int src, dst, zWrite;
        BlendMode blend;
    };
    // The first four rows are the usual pairs. The other three pin the rest of the mapping: (1, 1)
    // also adds, (5, 0) still blends by alpha because of its source factor, and (2, 3) matches
    // nothing and falls back to opaque.
    const Case cases[] = {
        {1, 0, 1, BlendMode::Opaque},   {5, 10, 0, BlendMode::Alpha},
        {1, 10, 0, BlendMode::Premultiplied}, {5, 1, 0, BlendMode::Additive},
        {1, 1, 1, BlendMode::Additive}, {5, 0, 1, BlendMode::Alpha},
        {2, 3, 1, BlendMode::Opaque},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.src) + ", " + std::to_string(c.dst));
        auto m = Standard(Color::white());
        // No keyword is set here: the blend mode has to follow from the two factors alone, and
        // depth write from "_ZWrite" alone.
        Mode(*m, c.src, c.dst, c.zWrite != 0, nullptr);
        const RenderState s = StandardShader::StateFor(RenderState{}, BindContext(m.get(), nullptr, {1, 1}));
        EXPECT_EQ(s.blend, c.blend);
        EXPECT_EQ(s.zWrite, c.zWrite != 0);
        EXPECT_EQ(s.cull, CullMode::Back);
    }
    // Nothing set: opaque with depth written.
    const RenderState plain =
        StandardShader::StateFor(RenderState{}, BindContext(Standard(Color::white()).get(), nullptr, {1, 1}));
    EXPECT_EQ(plain.blend, BlendMode::Opaque);
    EXPECT_TRUE(plain.zWrite);
}

TEST_F(StandardShaderTest, TheModesBlendTestAndPremultiplyAsTheirKeywordsSay) {
    const Color halfRed(1, 0, 0, 0.5f);
    auto m = Standard(halfRed);
    Mode(*m, 1, 0, true, nullptr);  // opaque: alpha ignored, written as 1
    EXPECT_EQ(OverBlue(*m), Color32(255, 0, 0, 255));
    Mode(*m, 5, 10, false, "_ALPHABLEND_ON");  // fade
    // Half of red over half of blue: 0.5 * 255 = 127.5, which rounds to 128 in both channels.
    EXPECT_EQ(OverBlue(*m), Color32(128, 0, 128, 255));
    // Here the shader has already multiplied red by 0.5, so a source factor of One adds the same
    // 127.5 that SrcAlpha gave above.
    Mode(*m, 1, 10, false, "_ALPHAPREMULTIPLY_ON");  // transparent: the same picture here
    EXPECT_EQ(OverBlue(*m), Color32(128, 0, 128, 255));
    Mode(*m, 1, 0, true, "_ALPHATEST_ON");  // cutout: below the cut-off nothing is drawn
    // The material's alpha is 0.5: below 0.6 the quad vanishes and blue stays, while against 0.4
    // it passes and is drawn solid.
    m->SetFloat("_Cutoff", 0.6f);
    EXPECT_EQ(OverBlue(*m), Color32(0, 0, 255, 255));
    m->SetFloat("_Cutoff", 0.4f);
    EXPECT_EQ(OverBlue(*m), Color32(255, 0, 0, 255));
}

TEST_F(StandardShaderTest, TagsAndQueueFollowTheMaterialOverTheShader) {
    auto m = Standard(Color::white());
    EXPECT_EQ(m->GetTag("RenderType", false), "Opaque");
    EXPECT_EQ(m->GetTag("Other", false, "none"), "none");
    EXPECT_EQ(m->renderQueue(), RenderQueue::Geometry);
    m->SetOverrideTag("RenderType", "Transparent");
    m->renderQueue(RenderQueue::Transparent);
    EXPECT_EQ(m->GetTag("RenderType", false), "Transparent");
    EXPECT_EQ(m->renderQueue(), RenderQueue::Transparent);
    m->SetOverrideTag("RenderType", "");
    // A queue of -1 takes the material's own queue away, so the shader's Geometry shows again.
    m->renderQueue(-1);
    EXPECT_EQ(m->GetTag("RenderType", false), "Opaque");
    EXPECT_EQ(m->renderQueue(), RenderQueue::Geometry);
    // Keywords come and go once, however often they are switched.
    m->EnableKeyword("_ALPHABLEND_ON");
    m->EnableKeyword("_ALPHABLEND_ON");
    EXPECT_EQ(m->shaderKeywords().size(), 1u);
    m->DisableKeyword("_ALPHABLEND_ON");
    EXPECT_FALSE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
}

// Same lighting as StandardShaderTest, but on the player fixture, so that draw order comes from
// the renderer's queues and not from the order of calls in the test.
class StandardShaderSceneTest : public Testing::RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        Shader::SetGlobalColor("_AmbientColor", Color::white());
        Shader::SetGlobalColor("_LightColor0", Color::black());
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the globals first, then the player fixture.
        Shader::ClearGlobals();
        RenderPlayerTest::TearDown();
    }
};

TEST_F(StandardShaderSceneTest, ABlendingMaterialDrawsAfterTheOpaqueOnesBehindIt) {
    MakeCamera("Cam")->backgroundColor = Color::blue();
    // Made first and nearer: without the queue it would draw first, write no depth, and the
    // red quad behind would cover it.
    auto fade = std::make_shared<Material>(Shader::Find(StandardShader::Name));
    fade->color(Color(0, 1, 0, 0.5f));
    fade->SetInt("_SrcBlend", 5);
    fade->SetInt("_DstBlend", 10);
    fade->SetInt("_ZWrite", 0);
    fade->EnableKeyword("_ALPHABLEND_ON");
    fade->renderQueue(RenderQueue::Transparent);
    MakeQuad("Fade", fade, {0, 0, 3}, 4.0f);
    auto opaque = std::make_shared<Material>(Shader::Find(StandardShader::Name));
    opaque->color(Color::red());
    MakeQuad("Opaque", opaque, {0, 0, 5}, 10.0f);
    player.Step();
    // Half of green over half of red gives 128 in each. Had the fade quad been drawn first, it
    // would have blended with the blue background and then been covered by red.
    EXPECT_EQ(Pixel(16, 32), Color32(128, 128, 0, 255));
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

}  // namespace
}  // namespace Engine
