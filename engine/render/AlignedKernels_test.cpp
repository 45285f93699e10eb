#include "engine/render/AlignedKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/PixelTarget.h"

namespace Engine {
namespace {

using Testing::PixelTarget;

std::shared_ptr<Texture2D> PatternTexture(int w, int h, TextureFormat format, int seed) {
    auto t = std::make_shared<Texture2D>(w, h, format);
    auto raw = t->GetRawTextureData();
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>((i * 37 + seed) ^ (i >> 3));
    t->Apply();
    return t;
}

enum class Layer { Texture, Yuv };

struct Case {
    const char* name;
    Layer layer;
    int targetW, targetH;
    float x0, y0, x1, y1;  // the quad on the target, in pixels
    int texW, texH;        // the picture (for NV21: the luma plane)
    bool flipU, flipV;     // uv reversed along the axis
    FilterMode filter;
    TextureWrapMode wrap;
    Vector2 scale, offset;  // the texture's tiling (Texture layer)
    float cutOff;           // "_YUVShader_paddingCutOff" (Yuv layer)
    bool rotated;           // a quad turned off the screen axes: the per-pixel path's
    Color tint = Color::white();  // the vertex colour (Yuv layer)
};

// Draws the case's quad as the camera view draws its layers, with or without row kernels.
void Draw(const Case& c, bool aligned, PixelTarget& px) {
    px.raster.alignedRows(aligned);
    auto quad = PixelTarget::RectMesh(c.x0, c.y0, c.x1, c.y1);
    const float u0 = c.flipU ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = c.flipV ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const Vector2 uv[] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    quad->SetUVs(0, uv);
    const Color tints[] = {c.tint, c.tint, c.tint, c.tint};
    quad->SetColors(tints);
    Matrix4x4 model = Matrix4x4::identity();
    if (c.rotated) {
        const Vector3 centre((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, 0);
        model = Matrix4x4::Translate(centre) *
                Matrix4x4::Rotate(Quaternion::Euler(0, 0, 7.0f)) * Matrix4x4::Translate(-centre);
    }
    Material m(Shader::Find(c.layer == Layer::Texture ? "Unlit/Texture" : "Kvar/Color/YUV"));
    std::vector<std::shared_ptr<Texture2D>> textures;
    if (c.layer == Layer::Texture) {
        textures.push_back(PatternTexture(c.texW, c.texH, TextureFormat::RGBA32, 11));
        m.mainTexture(textures.back());
        m.mainTextureScale(c.scale);
        m.mainTextureOffset(c.offset);
    } else {
        // NV21: luma at full size, one V,U pair per 2 x 2 block (rounded up for odd sizes).
        textures.push_back(PatternTexture(c.texW, c.texH, TextureFormat::R8, 5));
        textures.push_back(
            PatternTexture((c.texW + 1) / 2, (c.texH + 1) / 2, TextureFormat::RGBA4444, 23));
        m.SetTexture("_YTex", textures[0]);
        m.SetTexture("_UVTex", textures[1]);
        m.SetFloat("_FlipY", 1);
        Shader::SetGlobalFloat("_YUVShader_paddingCutOff", c.cutOff);
    }
    for (auto& t : textures) {
        t->filterMode(c.filter);
        t->wrapMode(c.wrap);
    }
    px.raster.DrawMesh(*quad, -1,
                       Rasterizer::Matrices(model, Matrix4x4::Scale({1, 1, -1}), px.Ortho()), m,
                       nullptr, {.uiState = true});
    Shader::ClearGlobals();
}

// The row kernels must give every pixel exactly the colour the per-pixel path gives it, for
// magnified and minified pictures, odd sizes (row spans that are no multiple of the wide forms'
// eight pixels), reversed uv, quads partly off the target, NV21 planes of odd width and a
// tinted viewer, in their plain and AVX2 forms; quads that are not screen-aligned keep the
// per-pixel path.
TEST(AlignedKernels, RowKernelsDrawThePixelsOfThePerPixelPath) {
    const Vector2 one{1, 1}, zero{0, 0};
    const auto bi = FilterMode::Bilinear, pt = FilterMode::Point;
    const auto repeat = TextureWrapMode::Repeat, clamp = TextureWrapMode::Clamp,
               mirror = TextureWrapMode::Mirror;
    const Case cases[] = {
        {"magnified", Layer::Texture, 97, 131, 0, 0, 97, 131, 13, 7, false, false, bi, repeat, one, zero, 1, false},
        {"minified", Layer::Texture, 61, 45, 0, 0, 61, 45, 150, 101, false, false, bi, clamp, one, zero, 1, false},
        {"odd fractional quad, point", Layer::Texture, 64, 48, 3.3f, 5.6f, 57.8f, 40.2f, 9, 5, false, false, pt, repeat, one, zero, 1, false},
        {"uv reversed", Layer::Texture, 70, 52, 0, 0, 70, 52, 17, 11, true, true, bi, mirror, one, zero, 1, false},
        {"partly off the target", Layer::Texture, 64, 48, -20.5f, -13, 70.25f, 52, 31, 23, false, true, bi, repeat, one, zero, 1, false},
        {"tiled", Layer::Texture, 80, 60, 2, 1, 79, 58, 12, 9, false, false, bi, repeat, {2.5f, 1.75f}, {0.3f, -0.2f}, 1, false},
        {"rotated", Layer::Texture, 80, 60, 10, 10, 70, 50, 12, 9, false, false, bi, repeat, one, zero, 1, true},
        {"NV21 odd width, magnified", Layer::Yuv, 50, 70, 0, 0, 50, 70, 13, 9, false, false, pt, clamp, one, zero, 1, false},
        {"NV21 minified", Layer::Yuv, 40, 30, 0, 0, 40, 30, 121, 77, false, false, pt, clamp, one, zero, 1, false},
        {"NV21 reversed, off the target", Layer::Yuv, 48, 36, -10, -7.5f, 45.5f, 50, 27, 15, true, false, pt, repeat, one, zero, 1, false},
        {"NV21 row padding cut off", Layer::Yuv, 60, 40, 0, 0, 60, 40, 33, 20, false, true, pt, clamp, one, zero, 0.8f, false},
        {"large, rows shared among workers", Layer::Texture, 420, 330, 0, 0, 420, 330, 97, 61, false, true, bi, clamp, one, zero, 1, false},
        {"NV21 large, rows shared among workers", Layer::Yuv, 330, 420, 0, 0, 330, 420, 129, 73, false, false, pt, clamp, one, zero, 1, false},
        {"NV21 rotated", Layer::Yuv, 60, 40, 5, 5, 55, 35, 33, 20, false, false, pt, clamp, one, zero, 1, true},
        {"NV21 tinted, wide rows", Layer::Yuv, 203, 37, 0.5f, 0, 203, 37, 150, 30, false, false, pt, repeat, one, zero, 1, false, {0.5f, 1.0f, 0.25f, 0.75f}},
        {"NV21 shrunk more than twice", Layer::Yuv, 61, 20, 0, 0, 61, 20, 160, 41, false, true, pt, clamp, one, zero, 1, false},
    };
    // The kernels' plain forms, then their AVX2 forms where the processor has them.
    std::vector<bool> wide{false};
    if (Raster::WideRowsAvailable()) wide.push_back(true);
    for (const bool w : wide)
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (w ? ", AVX2" : ", plain"));
        PixelTarget perPixel(c.targetW, c.targetH), rows(c.targetW, c.targetH);
        Draw(c, false, perPixel);
        Raster::AllowWideRows(w);
        Draw(c, true, rows);
        Raster::AllowWideRows(true);
        EXPECT_EQ(perPixel.raster.stats().alignedTriangles, 0u);
        EXPECT_EQ(rows.raster.stats().alignedTriangles, c.rotated ? 0u : 2u);
        EXPECT_GT(perPixel.raster.stats().fragments, 0u);
        EXPECT_EQ(rows.raster.stats().fragments, perPixel.raster.stats().fragments);
        const auto a = perPixel.rt.colorBuffer(), b = rows.rt.colorBuffer();
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        EXPECT_TRUE(diff.first == a.end())
            << "first differing byte " << (diff.first - a.begin()) << " of pixel ("
            << (diff.first - a.begin()) / 4 % c.targetW << ", "
            << (diff.first - a.begin()) / 4 / c.targetW << ")";
    }
}

}  // namespace
}  // namespace Engine
