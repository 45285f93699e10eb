/*
 * Renders the two sky mixing shaders in software into a small target and reads single pixels back.
 * The fixture supplies the picture, the mask and the draw call, and each test sets only the
 * material properties it is about. Blue in the result means that the background shows through, red
 * or a converted colour means that the picture covers it.
 */
#include "app/sdkfacade/SkyShaders.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace KvApp::SDK {
namespace {

using namespace Engine;

constexpr int kSize = 8;

// Draws the mixing material over a blue background (the replacement sky) and returns the
// target: a red picture whose mask marks its top half (rows stored top first) as sky.
class SkyMixTest : public ::testing::Test {
protected:
    // Runs before each test, so the shaders are known by name when the test bodies look them up.
    void SetUp() override { RegisterSkyShaders(); }

    // Clears to opaque blue first, because the shader's output is blended over what the target
    // already holds. The caller keeps the returned target and reads its pixels.
    std::unique_ptr<RenderTexture> Draw(Material& material) {
        auto target = std::make_unique<RenderTexture>(kSize, kSize, 24);
        Rasterizer raster;
        raster.SetTarget(target->Target());
        raster.Clear(true, true, Color(0, 0, 1, 1));
        auto quad = Mesh::CreateQuad();
        // Corners are given in target pixels to match the orthographic volume of 0 to kSize, so
        // the quad covers the whole target and one unit is one pixel.
        const Vector3 corners[] = {{0, 0, 0}, {kSize, 0, 0}, {0, kSize, 0}, {kSize, kSize, 0}};
        quad->SetVertices(corners);
        const auto matrices = Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::Scale({1, 1, -1}),
                                                   Matrix4x4::Ortho(0, kSize, 0, kSize, -10, 10));
        raster.DrawMesh(*quad, 0, matrices, material, nullptr, {.uiState = true});
        return target;
    }
    // All four pixels are the same red, so any difference between top and bottom in the result
    // comes from the mask.
    std::shared_ptr<Texture2D> Picture() {
        auto t = std::make_shared<Texture2D>(2, 2, TextureFormat::RGB24);
        const std::uint8_t red[] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
        t->LoadRawTextureData(red);
        t->filterMode(FilterMode::Point);
        t->Apply();
        return t;
    }
    std::shared_ptr<Texture2D> TopHalfSky() {
        auto t = std::make_shared<Texture2D>(2, 2, TextureFormat::R8);
        const std::uint8_t mask[] = {255, 255, 0, 0};  // row 0 (the top) sky
        t->LoadRawTextureData(mask);
        // Point sampling keeps the border between the sky row and the ground row sharp; blended
        // mask values near it would give mixed colours.
        t->filterMode(FilterMode::Point);
        t->Apply();
        return t;
    }
};

TEST_F(SkyMixTest, TheSkyShowsThroughWhereTheMaskSaysSky) {
    struct Case {
        const char* name;
        float useAlph, alph;
        Vector4 rect;
        Color32 top, bottom;
    } cases[] = {
        {"mask on", 1, 1, {0, 0, 1, 1}, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"half alpha", 1, 0.5f, {0, 0, 1, 1}, {128, 0, 128, 255}, {255, 0, 0, 255}},
        {"UseAlph off", -1, 1, {0, 0, 1, 1}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        // The mask covers the lower half of the picture only: its sky row lands there.
        {"mask rectangle", 1, 1, {0, 0.5f, 1, 0.5f}, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    // The cut-out leaves alpha 1 - sky * _Alph. At half alpha over full sky that is 0.5, so red
    // and blue each end near 128. A negative _UseAlph skips the mask, which leaves the picture
    // opaque.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Material material(Shader::Find("Kvar/Sky/Mix"));
        material.SetTexture("_MainTex", Picture());
        material.SetTexture("_SubTex", TopHalfSky());
        material.SetFloat("_UseAlph", c.useAlph);
        material.SetFloat("_Alph", c.alph);
        material.SetVector("_MaskRect", c.rect);
        auto target = Draw(material);
        // Pixel rows count from the bottom here, so kSize - 1 is the top row. With the mask
        // rectangle on the lower half, the top probe lies outside it and the bottom probe hits its
        // ground row, so both stay red.
        const Color32 top = target->GetPixel32(kSize / 2, kSize - 1), bottom = target->GetPixel32(kSize / 2, 0);
        EXPECT_NEAR(top.r, c.top.r, 2);
        EXPECT_NEAR(top.b, c.top.b, 2);
        EXPECT_NEAR(bottom.r, c.bottom.r, 2);
        EXPECT_NEAR(bottom.b, c.bottom.b, 2);
    }
}

// Probes between the edges, where the shifted sky row lands. Row 5 from the top has its centre at
// 5.5 / 8 = 0.6875, which is (0.6875 - 0.5) / 0.5 = 0.375 down the mask and thus in its sky row;
// row 6 comes to 0.625, the ground row.
TEST_F(SkyMixTest, MaskRectangleMovesTheSkyRow) {
    Material material(Shader::Find("Kvar/Sky/Mix"));
    material.SetTexture("_MainTex", Picture());
    material.SetTexture("_SubTex", TopHalfSky());
    material.SetVector("_MaskRect", Vector4(0, 0.5f, 1, 0.5f));
    auto target = Draw(material);
    // Rows from the top: 0-3 outside the mask, 4-5 the mask's sky row, 6-7 its ground row.
    EXPECT_EQ(target->GetPixel32(4, kSize - 1 - 5).b, 255);
    EXPECT_EQ(target->GetPixel32(4, kSize - 1 - 6).r, 255);
    EXPECT_EQ(target->GetPixel32(4, kSize - 1 - 2).r, 255);
}

// The YUV form draws the planes as the camera's built-in conversion converts them, with the
// same cut-out: grey, white and a saturated red (the conversion's clamp) under the ground row.
TEST_F(SkyMixTest, TheYuvFormConvertsThePlanesAndCutsOutTheSame) {
    const auto plane = [](int w, int h, std::uint8_t value) {
        auto t = std::make_shared<Texture2D>(w, h, TextureFormat::R8);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h, value);
        t->LoadRawTextureData(bytes);
        t->filterMode(FilterMode::Point);
        t->Apply();
        return t;
    };
    // U and V at 128 add no colour, so the first two cases return Y in every channel. In the
    // third, V at 255 pushes red past the limit, where it is clamped to 255, and lowers green to
    // 37, while blue stays at Y.
    struct Case {
        std::uint8_t y, u, v;
        Color32 ground;
    } cases[] = {{0, 128, 128, {0, 0, 0, 255}}, {255, 128, 128, {255, 255, 255, 255}}, {128, 128, 255, {255, 37, 128, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.y));
        Material material(Shader::Find("Kvar/Sky/MixYUV"));
        material.SetTexture("_Tex_Y", plane(2, 2, c.y));
        // One chroma sample serves the 2 x 2 block of Y, the half width and half height the planes
        // have in use.
        material.SetTexture("_Tex_U", plane(1, 1, c.u));
        material.SetTexture("_Tex_V", plane(1, 1, c.v));
        material.SetTexture("_SubTex", TopHalfSky());
        // Tint, alpha and mask rectangle are not set, so this draw relies on the shader's
        // defaults: white, full cut-out and the whole picture.
        auto target = Draw(material);
        const Color32 top = target->GetPixel32(kSize / 2, kSize - 1), bottom = target->GetPixel32(kSize / 2, 0);
        EXPECT_EQ(top.b, 255) << "the sky shows through";
        EXPECT_EQ(top.r, 0);
        EXPECT_NEAR(bottom.r, c.ground.r, 2);
        EXPECT_NEAR(bottom.g, c.ground.g, 2);
        EXPECT_NEAR(bottom.b, c.ground.b, 2);
    }
}

}  // namespace
}  // namespace KvApp::SDK
