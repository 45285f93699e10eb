#include "engine/render/ViewerShaders.h"

#include <gtest/gtest.h>

#include "engine/render/DepthColorMap.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/YuvConversion.h"
#include "engine/render/testing/PixelTarget.h"

namespace Engine {
namespace {

using Testing::PixelTarget;

std::shared_ptr<Texture2D> Raw16Texture(int w, int h, const std::vector<std::uint16_t>& s) {
    auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA4444);
    t->filterMode(FilterMode::Point);
    t->LoadRawTextureData({reinterpret_cast<const std::uint8_t*>(s.data()), s.size() * 2});
    t->Apply();
    return t;
}

// Draws the material over the whole target; the texture goes in through an override block as
// the UI does.
Color32 DrawAndRead(PixelTarget& px, const Material& m, int x, int y,
                    const MaterialPropertyBlock* block = nullptr) {
    px.DrawOrtho(*PixelTarget::RectMesh(0, 0, static_cast<float>(px.rt.width()),
                                        static_cast<float>(px.rt.height())),
                 m, Matrix4x4::identity(), block);
    return px.At(x, y);
}

TEST(ViewerShaders, DepthViewColoursTheCentreByTheRamp) {
    auto m = Material::Load("Materials/DepthView");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->shader()->name(), "Kvar/Tof/DepthColorMap");
    struct Case {
        std::uint16_t raw;
        Color32 expected;
    };
    // Range 200..5000 mm: 1500 mm is t = 0.2708, a quarter of the way from yellow to green.
    // The confidence code in the top three bits is ignored; 0 mm is no depth (black).
    const Case cases[] = {
        {1500, {234, 255, 0, 255}},
        {1500 | (5u << 13), {234, 255, 0, 255}},
        {200, {255, 0, 0, 255}},
        {9000 & 0x1FFF, Color32(DepthColorMap::Shade(9000 & 0x1FFF, 13, 200, 5000, Color::black()))},
        {0, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        PixelTarget px(9, 9);
        m->mainTexture(Raw16Texture(3, 3, std::vector<std::uint16_t>(9, c.raw)));
        EXPECT_EQ(DrawAndRead(px, *m, 4, 4), c.expected);
        EXPECT_EQ(c.expected,
                  Color32(DepthColorMap::Shade(c.raw, 13, 200, 5000, Color::black())));
    }
}

TEST(ViewerShaders, DepthViewShowsTheFirstRowOfTheFrameAtTheTop) {
    auto m = Material::Load("Materials/DepthView");
    ASSERT_NE(m, nullptr);
    // Frame rows arrive top first: row 0 is near (red), row 1 far (blue).
    m->mainTexture(Raw16Texture(1, 2, {200, 5000}));
    PixelTarget px(2, 4);
    EXPECT_EQ(DrawAndRead(px, *m, 0, 3), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.At(0, 0), Color32(0, 0, 255, 255));
}

TEST(ViewerShaders, ConfidenceViewsTurnSamplesIntoGrey) {
    struct Case {
        const char* material;
        std::uint16_t raw;
        std::uint8_t grey;
    };
    const Case cases[] = {
        {"Materials/ConfidenceView", 4095, 255},  // full amplitude and beyond the range: white
        {"Materials/ConfidenceView", 1024, 255},
        {"Materials/ConfidenceView", 512, 128},
        {"Materials/ConfidenceView", 0, 0},
        {"Materials/ConfidenceView", static_cast<std::uint16_t>(-5), 0},
        // Private depth: a DEPTH16 confidence code in the top bits (0 = full confidence).
        {"Materials/ConfidenceViewDepthPrivate", 1200, 255},
        {"Materials/ConfidenceViewDepthPrivate", (1u << 13) | 1200, 0},
        {"Materials/ConfidenceViewDepthPrivate", (7u << 13) | 1200, 219},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material) + " " + std::to_string(c.raw));
        auto m = Material::Load(c.material);
        ASSERT_NE(m, nullptr);
        m->mainTexture(Raw16Texture(2, 2, std::vector<std::uint16_t>(4, c.raw)));
        PixelTarget px(4, 4);
        EXPECT_EQ(DrawAndRead(px, *m, 2, 2), Color32(c.grey, c.grey, c.grey, 255));
    }
}

TEST(ViewerShaders, YuvViewConvertsNv21AndCutsTheRowPadding) {
    // A 4 x 2 picture in rows of 6 luma bytes (2 of padding), NV21 chroma one V,U pair per
    // 2 x 2 block, in rows of 6 bytes (3 texels, the last one padding). Rows arrive top first.
    // Top-left block: Y 81, U 90, V 240 (red); top-right block: Y 235, U = V = 128 (white).
    // Padding holds values that would show as green if sampled.
    const std::uint8_t luma[] = {81, 81, 235, 235, 0, 0,  //
                                 81, 81, 235, 235, 0, 0};
    const std::uint8_t chroma[] = {240, 90, 128, 128, 0, 0};
    auto y = std::make_shared<Texture2D>(6, 2, TextureFormat::R8);
    y->LoadRawTextureData(luma);
    y->Apply();
    auto vu = std::make_shared<Texture2D>(3, 1, TextureFormat::RGBA4444);
    vu->LoadRawTextureData(chroma);
    vu->Apply();
    auto m = Material::Load("Materials/YUVView");
    ASSERT_NE(m, nullptr);
    m->SetTexture("_YTex", y);
    m->SetTexture("_UVTex", vu);
    Shader::SetGlobalFloat("_YUVShader_paddingCutOff", 4.0f / 6.0f);
    PixelTarget px(8, 4);
    const Color32 red = DrawAndRead(px, *m, 1, 3);
    Shader::ClearGlobals();

    const Color32 expectedRed(YuvConversion::Bt601Limited(81, 90, 240));
    EXPECT_EQ(expectedRed, Color32(254, 0, 0, 255));  // BT.601 limited range
    EXPECT_EQ(red, expectedRed);
    EXPECT_EQ(px.At(7, 3), Color32(255, 255, 255, 255));  // last column: picture, not padding
    EXPECT_EQ(px.At(6, 0), Color32(255, 255, 255, 255));
}

TEST(ViewerShaders, PackedViewShowsBgraAndRgbUnchanged) {
    auto m = Material::Load("Materials/BGRAView");
    ASSERT_NE(m, nullptr);
    struct Case {
        TextureFormat format;
        std::vector<std::uint8_t> texel;
    };
    const Case cases[] = {{TextureFormat::BGRA32, {10, 20, 30, 255}},
                          {TextureFormat::RGB24, {30, 20, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TextureFormatName(c.format)));
        auto t = std::make_shared<Texture2D>(1, 1, c.format);
        t->LoadRawTextureData(c.texel);
        t->Apply();
        MaterialPropertyBlock block;
        block.SetTexture("_MainTex", t);
        PixelTarget px(2, 2);
        EXPECT_EQ(DrawAndRead(px, *m, 1, 1, &block), Color32(30, 20, 10, 255));
    }
}

TEST(ViewerShaders, PointCloudDepthColoursEachPointByItsDistanceFromTheCamera) {
    auto m = Material::Load("Materials/PointCloudDepth");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->shader()->name(), "Kvar/Tof/PointCloudDepth");
    for (float metres : {0.6f, 1.5f, 3.2f}) {
        SCOPED_TRACE(metres);
        Mesh points;
        const Vector3 v[] = {{0, 0, metres}};
        points.SetVertices(v);
        const int indices[] = {0};
        ASSERT_TRUE(points.SetIndices(indices, MeshTopology::Points));
        PixelTarget px(9, 9);
        px.DrawPerspective(points, *m, 60.0f);
        const Color expected = DepthColorMap::Ramp((metres * 1000.0f - 200.0f) / 4800.0f);
        const Color32 got = px.At(4, 4);
        EXPECT_NEAR(got.r, Color32(expected).r, 1);
        EXPECT_NEAR(got.g, Color32(expected).g, 1);
        EXPECT_NEAR(got.b, Color32(expected).b, 1);
    }
}

}  // namespace
}  // namespace Engine
