// Reading pictures back, temporary render textures and blits: the pieces a picture takes from
// a camera's target to a small texture in the CPU's hands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/RenderPlayerTest.h"

namespace Engine {
namespace {

class BlitTest : public Testing::RenderPlayerTest {
protected:
    // The active target and the pool are static state that would carry over into the next test, so
    // both are reset before the base class tears down.
    void TearDown() override {
        RenderTexture::active(nullptr);
        RenderTexturePool::Clear();
        RenderPlayerTest::TearDown();
    }
    // A render texture whose pixel (x, y) is (x, y, x + y, 200).
    static std::shared_ptr<RenderTexture> Ramp(int w, int h) {
        // No depth buffer: the tests only look at colour.
        auto rt = std::make_shared<RenderTexture>(w, h, 0);
        RenderTarget t = rt->Target();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are tightly packed from y = 0, 4 bytes a pixel: in a 20 wide picture pixel
                // (3, 2) starts at byte (2 * 20 + 3) * 4 = 172.
                std::uint8_t* p = t.color + (static_cast<std::size_t>(y) * w + x) * 4;
                p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y);
                // The bytes hold the coordinates unwrapped while x + y stays below 256; the 20 x
                // 10 ramp peaks at 28. The constant 200 shows whether alpha is carried over rather
                // than forced to 255.
                p[2] = static_cast<std::uint8_t>(x + y), p[3] = 200;
            }
        return rt;
    }
};

TEST_F(BlitTest, ReadPixelsCopiesTheRectBothPicturesHoldInEveryFormat) {
    struct Case {
        const char* what;
        Rect source;
        int destX, destY;
    };
    // The active picture is 20 x 10, the texture 8 x 6.
    const Case cases[] = {
        {"inside", {3, 2, 8, 6}, 0, 0},
        {"past the right and top edges", {15, 7, 8, 6}, 0, 0},
        {"before the left and bottom edges", {-3, -2, 8, 6}, 0, 0},
        {"into the texture's far corner", {0, 0, 8, 6}, 5, 4},
        {"before the texture's origin", {4, 4, 8, 6}, -3, -2},
        {"wider than both", {-50, -50, 200, 200}, 0, 0},
        {"nothing in common", {30, 30, 4, 4}, 0, 0},
    };
    auto rt = Ramp(20, 10);
    RenderTexture::active(rt.get());
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(static_cast<int>(format));
            Texture2D tex(8, 6, format);
            // Cleared to transparent black so that pixels the read must leave alone can be told
            // from copied ones.
            tex.Fill(Color(0, 0, 0, 0));
            tex.ReadPixels(c.source, c.destX, c.destY);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Maps a texture pixel back to the picture pixel it should come from. With
                    // source (4, 4) and destination (-3, -2), texture pixel (0, 0) expects picture
                    // pixel (7, 6).
                    const int sx = static_cast<int>(c.source.x) + x - c.destX;
                    const int sy = static_cast<int>(c.source.y) + y - c.destY;
                    // Copied only if the pixel lies in the texture, the picture and the requested
                    // rect at once. For source (15, 7) that leaves columns 15 to 19 and rows 7 to
                    // 9, a 5 x 3 block.
                    const bool copied = x >= c.destX && y >= c.destY && sx >= 0 && sy >= 0 && sx < 20 &&
                                        sy < 10 && x - c.destX < c.source.width && y - c.destY < c.source.height;
                    Color32 want = copied ? rt->GetPixel32(sx, sy) : Color32(0, 0, 0, 0);
                    // RGB24 has no alpha to store, so it reads back as opaque even where nothing
                    // was copied.
                    if (format == TextureFormat::RGB24) want.a = 255;
                    const Color32 got = tex.GetPixel(x, y);
                    ASSERT_TRUE(got == want) << x << "," << y;
                }
        }
    }
}

TEST_F(BlitTest, TemporaryRenderTexturesAreReusedCleanAndBounded) {
    auto a = RenderTexturePool::GetTemporary(16, 8);
    ASSERT_TRUE(a && a->IsCreated());
    EXPECT_EQ(a->width(), 16);
    // Dirties the texture so that the clearing checked after reuse has something to clear.
    a->Target().color[0] = 99;
    // Made active before the release, to check that releasing also takes it off as the active
    // target.
    RenderTexture::active(a.get());
    RenderTexturePool::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::active(), nullptr) << "a released texture stays no active target";
    EXPECT_EQ(RenderTexturePool::InUseCount(), 0u);

    auto b = RenderTexturePool::GetTemporary(16, 8);
    EXPECT_EQ(b.get(), a.get()) << "the released texture of the same size is handed out again";
    EXPECT_EQ(b->colorBuffer()[0], 0) << "and cleared";
    // The only 16 x 8 texture is in use as b, so a second request must get a different one.
    auto c = RenderTexturePool::GetTemporary(16, 8);
    EXPECT_NE(c.get(), b.get());
    auto d = RenderTexturePool::GetTemporary(16, 8, 24);
    EXPECT_GT(d->depth(), 0) << "a depth buffer is asked for apart";
    // b, c and d; a is the same texture as b and counts once.
    EXPECT_EQ(RenderTexturePool::InUseCount(), 3u);

    RenderTexturePool::ReleaseTemporary(b);
    // The second release is the mistake under test: it must log an error, not put the texture in
    // the free list twice.
    RenderTexturePool::ReleaseTemporary(b);
    EXPECT_TRUE(console.ContainsError("not a temporary one in use")) << console.Text();
    // A texture the pool never handed out must be tolerated too.
    RenderTexturePool::ReleaseTemporary(std::make_shared<RenderTexture>(4, 4));

    // A new size on every call keeps only the last few released.
    for (int i = 1; i <= 20; ++i) RenderTexturePool::ReleaseTemporary(RenderTexturePool::GetTemporary(i, i));
    EXPECT_LE(RenderTexturePool::FreeCount(), RenderTexturePool::kMaxFree);
}

TEST_F(BlitTest, BlitCopiesScalesAndDrawsThroughAMaterial) {
    auto source = Ramp(20, 10);
    auto same = RenderTexturePool::GetTemporary(20, 10);
    Graphics::Blit(source, same.get());
    // At equal size the blit must be exact to the byte, alpha included.
    EXPECT_TRUE(std::equal(same->colorBuffer().begin(), same->colorBuffer().end(), source->colorBuffer().begin()));

    // A uniform texture scaled down stays uniform; a ramp keeps its direction.
    auto half = RenderTexturePool::GetTemporary(10, 5);
    Graphics::Blit(source, half.get());
    // Each target pixel spans about 2 x 2 source pixels: column 1 draws on reds near 2 and column
    // 8 on reds near 16, so the order holds whatever the filtering.
    EXPECT_LT(half->GetPixel32(1, 2).r, half->GetPixel32(8, 2).r);
    // Green grows with y, so this catches a picture drawn upside down.
    EXPECT_LT(half->GetPixel32(4, 0).g, half->GetPixel32(4, 4).g);
    EXPECT_EQ(half->GetPixel32(4, 2).a, 200);

    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->Fill(Color(1, 0, 0, 1));
    tex->Apply();
    Graphics::Blit(tex, half.get());
    // The far corner, still holding the ramp if the blit fell short of the full target.
    EXPECT_TRUE(half->GetPixel32(9, 4) == Color32(255, 0, 0, 255));

    Material tint(Shader::Find("Unlit/Transparent"));
    tint.color(Color(0, 1, 0, 1));
    Graphics::Blit(tex, half.get(), &tint);
    // The shader multiplies texture by colour: red (1, 0, 0) times green (0, 1, 0) is black. A
    // plain copy would leave 255 here.
    EXPECT_EQ(half->GetPixel32(5, 2).r, 0) << "the material's shader drew the picture";
    RenderTexturePool::ReleaseTemporary(same);
    RenderTexturePool::ReleaseTemporary(half);
}

}  // namespace
}  // namespace Engine
