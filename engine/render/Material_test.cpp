/*
 * Checks materials from JSON through to pixels: loading assets, skipping bad values, surviving
 * broken input, and drawing with passes switched on or off. Where the log matters, a
 * ConsoleCapture is set up before the calls under test so that their messages can be checked. The
 * last two tests also draw into a small PixelTarget and compare exact colours.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/render/testing/PixelTarget.h"

namespace Engine {
namespace {

using Testing::PixelTarget;

// An unknown shader name would still give a material, so the shader's name is compared as well as
// the pointer, and the log must stay empty.
TEST(Material, AssetsOfTheViewersLoadWithTheirShaders) {
    const std::pair<const char*, const char*> assets[] = {
        {"Materials/DepthView", "Kvar/Tof/DepthColorMap"},
        {"Materials/ConfidenceView", "Kvar/Tof/Confidence"},
        {"Materials/ConfidenceViewDepthPrivate", "Kvar/Tof/ConfidenceDepthPrivate"},
        {"Materials/YUVView", "Kvar/Color/YUV"},
        {"Materials/BGRAView", "Kvar/Color/Packed"},
        {"Materials/PointCloud", "Kvar/PointCloud"},
    };
    ConsoleCapture log;
    for (const auto& [path, shader] : assets) {
        SCOPED_TRACE(path);
        auto m = Material::Load(path);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shader()->name(), shader);
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Text();
}

// One document mixes good and bad values to show that a bad one costs only itself. The two skips
// counted at the end are "_Bad", a string where a number belongs, and "_Worse", a colour with five
// components.
TEST(Material, JsonValuesAreReadAndBadOnesSkipped) {
    ConsoleCapture log;
    auto m = Material::FromJson(R"({
        "shader": "Unlit/Texture",
        "renderQueue": 2500,
        "floats": {"_A": 1.5, "_Bad": "x"},
        "colors": {"_Color": [1, 0, 0], "_Worse": [1, 2, 3, 4, 5]},
        "vectors": {"_V": [1, 2, 3, 4]},
        "textures": {"_MainTex": {"scale": [2, 3], "offset": [0.5, 0.25]}},
        "disabledPasses": ["forwardbase"]
    })", "test");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetFloat("_A"), 1.5f);
    EXPECT_FALSE(m->HasProperty("_Bad"));
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));  // missing alpha is 1
    EXPECT_FALSE(m->HasProperty("_Worse"));
    EXPECT_EQ(m->GetVector("_V"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.5f, 0.25f));
    // The JSON spells the tag "forwardbase"; the lookup ignores case.
    EXPECT_FALSE(m->GetShaderPassEnabled("ForwardBase"));
    EXPECT_EQ(m->renderQueue(), 2500);
    EXPECT_EQ(log.Count("skipped"), 2u) << log.Text();
}

// Input that gives no JSON object ends in null, while a bad shader name or value still gives a
// material. 1e300 fits a double but not a float, whose limit is about 3.4e38, so it parses and is
// then skipped.
TEST(Material, BrokenAssetsAreLoggedNotFatal) {
    ConsoleCapture log;
    EXPECT_EQ(Material::FromJson("{not json", "broken"), nullptr);
    EXPECT_EQ(Material::Load("Materials/DoesNotExist"), nullptr);
    EXPECT_EQ(Material::Load("../outside"), nullptr);
    auto unknown = Material::FromJson(R"({"shader": "No/Such"})", "unknown");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->shader()->name(), "Hidden/InternalErrorShader");
    EXPECT_TRUE(log.ContainsError("unknown shader 'No/Such'"));
    EXPECT_TRUE(log.ContainsError("Material 'broken': invalid JSON"));
    EXPECT_EQ(Material::FromJson("[1]", "list"), nullptr);
    EXPECT_TRUE(log.ContainsError("Material 'list': not a JSON object"));
    auto huge = Material::FromJson(R"({"shader": "Unlit/Color", "floats": {"_A": 1e300}})", "huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(log.ContainsError("float \"_A\" is not a float number; skipped"));
    // The error shader draws magenta, so the mistake shows on screen.
    PixelTarget px(2, 2);
    px.DrawOrtho(*PixelTarget::RectMesh(0, 0, 2, 2), *unknown);
    EXPECT_EQ(px.At(0, 0), Color32(255, 0, 255, 255));
}

TEST(Material, PassesSwitchByTagAndOnlyEnabledOnesDraw) {
    // Points have no normals, so the lit pass shows the ambient light only.
    struct Case {
        bool forwardBase, always;
        Color32 expected;
        std::uint64_t drawCalls;
    };
    // 0.5 * 255 = 127.5 is expected as 128; with ambient light 0.3 * 255 = 76.5 becomes 77 and
    // 0.15 * 255 = 38.25 becomes 38. The first two rows share a colour, so only the draw count
    // tells them apart.
    const Case cases[] = {
        {true, true, {255, 128, 0, 255}, 2},   // the unlit pass draws last
        {false, true, {255, 128, 0, 255}, 1},  // what point-cloud meshes use
        {true, false, {77, 38, 0, 255}, 1},    // ambient 0.3 of (1, 0.5, 0)
        {false, false, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.forwardBase) + std::to_string(c.always));
        Material m(Shader::Find("Kvar/PointCloud"));
        m.color(Color(1, 0.5f, 0, 1));
        m.SetShaderPassEnabled("ForwardBase", c.forwardBase);
        m.SetShaderPassEnabled("Always", c.always);
        Mesh points;
        // The centre of pixel (1, 1), the middle of the 3 x 3 target.
        const Vector3 v[] = {{1.5f, 1.5f, 0}};
        // Vertices go in first, as SetIndices rejects an index past the vertex count.
        points.SetVertices(v);
        const int idx[] = {0};
        points.SetIndices(idx, MeshTopology::Points);
        PixelTarget px(3, 3);
        px.DrawOrtho(points, m);
        EXPECT_EQ(px.At(1, 1), c.expected);
        EXPECT_EQ(px.raster.stats().drawCalls, c.drawCalls);
    }
}

}  // namespace
}  // namespace Engine
