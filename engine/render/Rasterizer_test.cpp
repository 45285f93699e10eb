#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/testing/PixelTarget.h"

namespace Engine {
namespace {

using Testing::PixelTarget;

const Color32 kClear(0, 0, 0, 0);

std::shared_ptr<Material> ColorMaterial(const Color& c, const char* shader = "Unlit/Color") {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->color(c);
    return m;
}

// A 4 x 2 texture whose texels are all different.
std::shared_ptr<Texture2D> Checker() {
    auto t = std::make_shared<Texture2D>(4, 2, TextureFormat::RGBA32);
    t->filterMode(FilterMode::Point);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(x * 0.25f, y * 0.5f, 1.0f, 1.0f));
    t->Apply();
    return t;
}

TEST(Rasterizer, TexturedQuadMapsEachTexelOntoItsPixels) {
    PixelTarget px(8, 4);
    auto tex = Checker();
    Material m(Shader::Find("Unlit/Texture"));
    m.mainTexture(tex);
    px.DrawOrtho(*PixelTarget::RectMesh(0, 0, 8, 4), m);
    // Each texel covers a 2 x 2 block.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(px.At(x, y), Color32(tex->GetPixel(x / 2, y / 2)));
        }
    }
}

TEST(Rasterizer, TextureScaleAndOffsetShiftTheLookup) {
    PixelTarget px(8, 4);
    auto tex = Checker();
    Material m(Shader::Find("Unlit/Texture"));
    m.mainTexture(tex);
    m.mainTextureScale({0.5f, 1.0f});
    m.mainTextureOffset({0.5f, 0.0f});  // shows texels 2 and 3 only
    px.DrawOrtho(*PixelTarget::RectMesh(0, 0, 8, 4), m);
    EXPECT_EQ(px.At(0, 0), Color32(tex->GetPixel(2, 0)));
    EXPECT_EQ(px.At(7, 3), Color32(tex->GetPixel(3, 1)));
}

TEST(Rasterizer, SharedEdgesAreFilledExactlyOnce) {
    // Additive quarter-grey over black: a pixel drawn twice would show 128, not 64.
    ShaderPass pass = Shader::Find("Unlit/VertexColor")->passes()[0];
    pass.state.blend = BlendMode::Additive;
    pass.state.zTest = CompareFunction::Always;
    Material m(Shader::Register({"Test/AdditiveVertexColor", {pass}}));
    m.color(Color(0.25f, 0.25f, 0.25f, 1.0f));
    PixelTarget px(16, 16);
    px.raster.Clear(true, true, Color::black());
    // A fan around an off-centre point whose edges pass through pixel centres, e.g.
    // (5.5, 7.5) -> (10.5, 0) runs through (7.5, 4.5) and (9.5, 1.5).
    Mesh fan;
    const Vector3 v[] = {{5.5f, 7.5f, 0}, {0, 0, 0},  {16, 0, 0},
                         {16, 16, 0},     {0, 16, 0}, {10.5f, 0, 0}};
    fan.SetVertices(v);
    const int tris[] = {0, 1, 5, 0, 5, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    fan.SetIndices(tris, MeshTopology::Triangles);
    px.DrawOrtho(fan, m);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) wrong += px.At(x, y).r != 64;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(px.raster.stats().primitives, 5u);
}

TEST(Rasterizer, DepthTestKeepsTheNearerSurfaceInEitherOrder) {
    struct Case {
        const char* name;
        bool nearFirst;
        CompareFunction zTest;
        Color32 expected;
    };
    const Case cases[] = {
        {"near then far", true, CompareFunction::LessEqual, {255, 0, 0, 255}},
        {"far then near", false, CompareFunction::LessEqual, {255, 0, 0, 255}},
        {"near then far, no test", true, CompareFunction::Always, {0, 0, 255, 255}},
    };
    auto nearQuad = PixelTarget::RectMesh(0, 0, 8, 8, 1.0f);
    auto farQuad = PixelTarget::RectMesh(2, 2, 10, 10, 5.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderPass pass = Shader::Find("Unlit/Color")->passes()[0];
        pass.state.zTest = c.zTest;
        const Shader* shader = Shader::Register(
            {std::string("Test/Depth/") + c.name, {pass}});
        Material red(shader), blue(shader);
        red.color(Color::red());
        blue.color(Color::blue());
        PixelTarget px(12, 12);
        if (c.nearFirst) {
            px.DrawOrtho(*nearQuad, red);
            px.DrawOrtho(*farQuad, blue);
        } else {
            px.DrawOrtho(*farQuad, blue);
            px.DrawOrtho(*nearQuad, red);
        }
        EXPECT_EQ(px.At(5, 5), c.expected);  // where both overlap
        EXPECT_EQ(px.At(9, 9), Color32(0, 0, 255, 255));
        EXPECT_EQ(px.At(1, 1), Color32(255, 0, 0, 255));
        EXPECT_EQ(px.At(11, 11), kClear);
    }
}

TEST(Rasterizer, BackFacesAreCulledUnlessTheShaderDrawsBoth) {
    auto quad = PixelTarget::RectMesh(0, 0, 4, 4);
    const int reversed[] = {0, 1, 3, 3, 2, 0};  // counter-clockwise: a back face
    quad->SetIndices(reversed, MeshTopology::Triangles);
    PixelTarget px(4, 4);
    px.DrawOrtho(*quad, *ColorMaterial(Color::green()));  // culls back faces
    EXPECT_EQ(px.At(1, 1), kClear);
    px.DrawOrtho(*quad, *ColorMaterial(Color::green(), "Unlit/VertexColor"));  // two-sided
    EXPECT_EQ(px.At(1, 1), Color32(0, 255, 0, 255));
}

TEST(Rasterizer, AMirroredModelKeepsItsFrontFaces) {
    // A quad mirrored in x (about the target's middle) winds the other way on screen; it is
    // still its front that faces the viewer, and its back when reversed.
    const Matrix4x4 mirror = Matrix4x4::Translate({4, 0, 0}) * Matrix4x4::Scale({-1, 1, 1});
    auto quad = PixelTarget::RectMesh(0, 0, 4, 4);
    PixelTarget px(4, 4);
    px.DrawOrtho(*quad, *ColorMaterial(Color::green()), mirror);
    EXPECT_EQ(px.At(1, 1), Color32(0, 255, 0, 255));
    const int reversed[] = {0, 1, 3, 3, 2, 0};
    quad->SetIndices(reversed, MeshTopology::Triangles);
    PixelTarget back(4, 4);
    back.DrawOrtho(*quad, *ColorMaterial(Color::green()), mirror);
    EXPECT_EQ(back.At(1, 1), kClear);
}

TEST(Rasterizer, PerspectiveProjectsAKnownPointOntoItsPixel) {
    // fov 90 and aspect 1: x_ndc = x / z, y_ndc = y / z. The point (1, 0.5, 2) lands at
    // ndc (0.5, 0.25), which is pixel (48, 40) of a 64 x 64 target.
    PixelTarget px(64, 64);
    Mesh points;
    const Vector3 v[] = {{1.0f, 0.5f, 2.0f}};
    points.SetVertices(v);
    const int idx[] = {0};
    points.SetIndices(idx, MeshTopology::Points);
    px.DrawPerspective(points, *ColorMaterial(Color::white(), "Unlit/VertexColor"), 90.0f);
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) lit += px.At(x, y).a != 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(px.At(48, 40), Color32(255, 255, 255, 255));
}

TEST(Rasterizer, InterpolationIsPerspectiveCorrect) {
    // A wall receding from z = 1 (left edge at x = -1) to z = 3 (right edge at x = 1), red on
    // its left half and green on its right. The half-way line x = 0, z = 2 projects onto the
    // screen centre (column 32); an affine lookup would put the seam near column 21.
    PixelTarget px(64, 64);
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->filterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::green());
    tex->Apply();
    Material m(Shader::Find("Unlit/Texture"));
    m.mainTexture(tex);
    auto wall = Mesh::CreateQuad();
    const Vector3 v[] = {{-1, -0.5f, 1}, {1, -0.5f, 3}, {-1, 0.5f, 1}, {1, 0.5f, 3}};
    wall->SetVertices(v);
    px.DrawPerspective(*wall, m, 90.0f);
    EXPECT_EQ(px.At(25, 32), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.At(31, 32), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.At(32, 32), Color32(0, 255, 0, 255));
    EXPECT_EQ(px.At(40, 32), Color32(0, 255, 0, 255));
}

TEST(Rasterizer, TrianglesCrossingTheNearPlaneAreClipped) {
    // A floor running from behind the camera into the distance: only its visible part draws.
    PixelTarget px(32, 32);
    auto floor = Mesh::CreateQuad();
    const Vector3 v[] = {{-1, -1, -5}, {1, -1, -5}, {-1, -1, 20}, {1, -1, 20}};
    floor->SetVertices(v);
    px.DrawPerspective(*floor, *ColorMaterial(Color::white(), "Unlit/VertexColor"), 90.0f);
    EXPECT_EQ(px.At(16, 0).a, 255);   // close below the camera
    EXPECT_EQ(px.At(16, 20).a, 0);    // above the horizon
    EXPECT_EQ(px.At(0, 0).a, 255);     // the floor reaches the bottom corners
}

TEST(Rasterizer, PointsDrawAsSquaresOfTheirSize) {
    struct Case {
        float size;
        int x0, y0, side;
    };
    // A point at pixel centre (10.5, 10.5): size 1 is that pixel, 3 covers 9..11, 2 covers 10..11.
    const Case cases[] = {{1, 10, 10, 1}, {3, 9, 9, 3}, {2, 10, 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        PixelTarget px(20, 20);
        Mesh points;
        const Vector3 v[] = {{10.5f, 10.5f, 0}};
        points.SetVertices(v);
        const int idx[] = {0};
        points.SetIndices(idx, MeshTopology::Points);
        auto m = ColorMaterial(Color::white(), "Unlit/VertexColor");
        m->SetFloat("_PointSize", c.size);
        px.DrawOrtho(points, *m);
        int lit = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                bool in = x >= c.x0 && x < c.x0 + c.side && y >= c.y0 && y < c.y0 + c.side;
                EXPECT_EQ(px.At(x, y).a != 0, in) << x << "," << y;
                lit += px.At(x, y).a != 0;
            }
        EXPECT_EQ(lit, c.side * c.side);
    }
}

TEST(Rasterizer, LinesAreUnbrokenAndColouredAlongTheirLength) {
    PixelTarget px(16, 16);
    Mesh lines;
    const Vector3 v[] = {{2.5f, 5.5f, 0}, {12.5f, 5.5f, 0}, {1.5f, 1.5f, 0}, {13.5f, 13.5f, 0}};
    const Color col[] = {Color::red(), Color::blue(), Color::green(), Color::green()};
    lines.SetVertices(v);
    lines.SetColors(col);
    const int idx[] = {0, 1, 2, 3};
    lines.SetIndices(idx, MeshTopology::Lines);
    px.DrawOrtho(lines, *ColorMaterial(Color::white(), "Unlit/VertexColor"));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(px.At(x, 5).a != 0, x >= 2 && x <= 12) << x;
    EXPECT_EQ(px.At(2, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.At(12, 5), Color32(0, 0, 255, 255));
    Color32 mid = px.At(7, 5);
    EXPECT_EQ(mid.r, 128);
    EXPECT_EQ(mid.b, 128);
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(px.At(i, i), Color32(0, 255, 0, 255)) << i;
    EXPECT_EQ(px.At(4, 6).a, 0);
}

TEST(Rasterizer, WorkerThreadsDrawTheSamePictureAsOneThread) {
    // Large enough for the rows to be shared out: a textured floor in perspective, bilinear,
    // over a tilted quad, with depth testing between them.
    auto tex = Checker();
    tex->filterMode(FilterMode::Bilinear);
    Material textured(Shader::Find("Unlit/Texture"));
    textured.mainTexture(tex);
    textured.mainTextureScale({7.3f, 5.1f});
    auto floor = Mesh::CreateQuad();
    const Vector3 fv[] = {{-3, -1, 0.5f}, {3, -1, 0.5f}, {-3, -1, 9}, {3, -1, 9}};
    floor->SetVertices(fv);
    auto wall = Mesh::CreateQuad();
    const Vector3 wv[] = {{-1, -2, 3}, {2, -2, 5}, {-1, 1.5f, 3}, {2, 1.5f, 5}};
    wall->SetVertices(wv);
    auto red = ColorMaterial(Color::red(), "Unlit/VertexColor");

    PixelTarget one(320, 400), many(320, 400);
    one.raster.parallel(false);
    for (PixelTarget* px : {&one, &many}) {
        px->DrawPerspective(*floor, textured, 70.0f);
        px->DrawPerspective(*wall, *red, 70.0f);
    }
    EXPECT_GT(one.raster.stats().fragments, 40000u);
    EXPECT_EQ(one.raster.stats().fragments, many.raster.stats().fragments);
    auto a = one.rt.colorBuffer(), b = many.rt.colorBuffer();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    auto da = one.rt.depthBuffer(), db = many.rt.depthBuffer();
    EXPECT_TRUE(std::equal(da.begin(), da.end(), db.begin()));
}

TEST(Rasterizer, PrimitivesPastShrunkVerticesAreSkipped) {
    PixelTarget px(8, 8);
    auto quad = PixelTarget::RectMesh(0, 0, 8, 8);
    const Vector3 fewer[] = {{0, 0, 0}, {8, 0, 0}};
    quad->SetVertices(fewer);  // the triangles now reach past the vertices
    px.DrawOrtho(*quad, *ColorMaterial(Color::white()));
    EXPECT_EQ(px.raster.stats().primitives, 0u);
    EXPECT_EQ(px.At(4, 4), kClear);
}

}  // namespace
}  // namespace Engine
