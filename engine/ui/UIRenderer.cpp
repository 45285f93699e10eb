/*
 * Turns canvases into pixels. DrawOverlays and DrawForCamera split the root canvases between them,
 * and both end in the private DrawCanvas, which settles scale and layout, then builds, clips and
 * tints a mesh for each visible graphic. For overlays it first offers the mesh to two shortcuts
 * that write the frame buffer directly, FillFlatRect and then CopyTexelQuads; a mesh both refuse
 * goes to the rasteriser, as do all meshes of camera and world canvases. A shortcut that returns
 * false must have drawn nothing, or the mesh would be blended twice.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RasterKernels.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// An overlay's flat rectangles (panels, rows, bars: the default material on the white
// texture, one colour, not turned) go straight into the frame buffer: the same pixels the
// rasteriser covers and the same blend, without its per-pixel stages. True when it drew the
// mesh.
bool FillFlatRect(const Mesh& mesh, const Matrix4x4& toScreen, const Material& material,
                  const Texture* texture, const RenderTarget& fb, float pixelScale) {
    if (!fb.valid() || &material != Graphic::defaultMaterial().get() ||
        texture != Texture2D::whiteTexture().get() || mesh.vertexCount() != 4)
        return false;
    // Only scaling and translation pass; rotation, shear or perspective would make the shape
    // something other than an upright rectangle on screen.
    if (toScreen.m01 != 0 || toScreen.m10 != 0 || toScreen.m02 != 0 || toScreen.m12 != 0 ||
        toScreen.m20 != 0 || toScreen.m21 != 0 || toScreen.m30 != 0 || toScreen.m31 != 0 ||
        toScreen.m32 != 0 || toScreen.m33 != 1)
        return false;
    const auto& v = mesh.vertices();
    const auto& c = mesh.colors();
    // A gradient between corners needs interpolation, which a single fill colour cannot give.
    if (c.size() == 4 && !(c[0] == c[1] && c[0] == c[2] && c[0] == c[3])) return false;
    // The shader reads "_Color" as white when the material has none.
    const Color tint = material.HasProperty("_Color") ? material.color() : Color::white();
    const Color color = (c.empty() ? Color::white() : c[0]) * tint;
    // Nothing would show, but true still counts the mesh as handled and spares the rasteriser.
    if (color.a <= 0) return true;
    // Vertices 0 and 3 are opposite corners; the min and max below put them in order when the
    // scale mirrors the rectangle.
    const Vector3 a = toScreen.MultiplyPoint3x4(v[0]), b = toScreen.MultiplyPoint3x4(v[3]);
    // Whole frame-buffer pixels whose centres the rasteriser counts in: positions snapped to
    // its 8 sub-pixel bits, the left and the top edge inclusive (y up: x in [lo, hi), y in
    // (lo, hi]).
    auto snap = [pixelScale](float p) { return std::round(p * pixelScale * 256.0f) / 256.0f; };
    const float ax = snap(std::min(a.x, b.x)), bx = snap(std::max(a.x, b.x));
    const float ay = snap(std::min(a.y, b.y)), by = snap(std::max(a.y, b.y));
    // x1 and y1 are exclusive. Edges at x 15 and 35 give ceil(14.5) = 15 and ceil(34.5) = 35, so
    // pixels 15 to 34. An edge exactly on a centre shows the rule: a left edge at 15.5 keeps pixel
    // 15, while a lower edge at y 25.5 starts at row 26. Clamping to the buffer keeps the writes
    // below in bounds.
    const int x0 = std::max(0, static_cast<int>(std::ceil(ax - 0.5f)));
    const int x1 = std::min(fb.width, static_cast<int>(std::ceil(bx - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(ay + 0.5f)));
    const int y1 = std::min(fb.height, static_cast<int>(std::floor(by + 0.5f)));
    if (x0 >= x1 || y0 >= y1) return true;
    const bool opaque = color.a >= 1.0f;
    std::uint8_t solid[4] = {Raster::ToByte(color.r), Raster::ToByte(color.g),
                             Raster::ToByte(color.b), Raster::ToByte(color.a)};
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = fb.color + (static_cast<std::size_t>(y) * fb.width + x0) * 4;
        if (opaque) {
            for (int x = x0; x < x1; ++x, row += 4) std::memcpy(row, solid, 4);
        } else {
            for (int x = x0; x < x1; ++x, row += 4) Raster::WriteColor(row, color, BlendMode::Alpha);
        }
    }
    return true;
}

// Quads that show an RGBA picture texel for pixel (glyphs from the atlas, sprites at their
// size) on whole pixels: each pixel takes its texel times the vertex colour, blended as the
// rasteriser blends; bilinear sampling at pixel centres reads exactly that texel there. False
// (nothing drawn) when any quad does not fit, so the rasteriser draws the mesh.
bool CopyTexelQuads(const Mesh& mesh, const Matrix4x4& toScreen, const Material& material,
                    const Texture* texture, const RenderTarget& fb, float pixelScale) {
    // A null texture or another texture class yields null here and is refused below.
    const auto* tex = dynamic_cast<const Texture2D*>(texture);
    // Texels are multiplied by the vertex colour only, so a material with its own "_Color" has to
    // go to the rasteriser.
    if (!fb.valid() || !tex || tex->format() != TextureFormat::RGBA32 ||
        &material != Graphic::defaultMaterial().get() || material.HasProperty("_Color"))
        return false;
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    if (v.empty() || v.size() % 4 != 0 || uv.size() != v.size() || c.size() != v.size()) return false;
    if (toScreen.m01 != 0 || toScreen.m10 != 0 || toScreen.m30 != 0 || toScreen.m31 != 0 ||
        toScreen.m33 != 1)
        return false;
    const int tw = tex->width(), th = tex->height();
    const auto texels = tex->GetRawTextureData();
    struct Quad {
        int x0, y0, w, h, tx, ty;
        Color color;
    };
    // Quads are collected first and drawn once all have passed, because a refusal halfway must
    // leave the frame buffer untouched.
    std::vector<Quad> quads;
    quads.reserve(v.size() / 4);
    // Gives the nearest integer and whether f lies within 0.001 of it: 12.0004 gives 12 and true,
    // 12.5 gives false.
    auto whole = [](float f, int& out) {
        const float r = std::round(f);
        out = static_cast<int>(r);
        return std::fabs(f - r) < 1e-3f;
    };
    for (std::size_t q = 0; q < v.size(); q += 4) {
        const Vector3 a = toScreen.MultiplyPoint3x4(v[q]), b = toScreen.MultiplyPoint3x4(v[q + 3]);
        // Corners 0 and 2 must share x, and 0 and 1 share y, so that corners 0 and 3 span the
        // quad.
        if (v[q].x != v[q + 2].x || v[q].y != v[q + 1].y) return false;
        Quad d;
        int x1, y1, tx1, ty1;
        if (!whole(a.x * pixelScale, d.x0) || !whole(a.y * pixelScale, d.y0) ||
            !whole(b.x * pixelScale, x1) || !whole(b.y * pixelScale, y1) ||
            !whole(uv[q].x * tw, d.tx) || !whole(uv[q].y * th, d.ty) ||
            !whole(uv[q + 3].x * tw, tx1) || !whole(uv[q + 3].y * th, ty1))
            return false;
        d.w = x1 - d.x0;
        d.h = y1 - d.y0;
        // Pixel and texel sizes must match: 10 texels shown on 10 pixels pass, but at a pixelScale
        // of 0.5 they cover 5 and fail. Mirrored quads fail on the negative size; an empty one
        // passes and draws nothing.
        if (d.w != tx1 - d.tx || d.h != ty1 - d.ty || d.w < 0 || d.h < 0) return false;
        // Keeps the raw texel reads below inside the texture.
        if (d.tx < 0 || d.ty < 0 || tx1 > tw || ty1 > th) return false;
        if (!(c[q] == c[q + 1] && c[q] == c[q + 2] && c[q] == c[q + 3])) return false;
        d.color = c[q];
        quads.push_back(d);
    }
    constexpr float k = 1.0f / 255.0f;
    for (const Quad& d : quads) {
        for (int j = 0; j < d.h; ++j) {
            const int y = d.y0 + j;
            if (y < 0 || y >= fb.height) continue;
            // The source row comes from j, not from the clipped y, so a quad partly off screen
            // still shows the right texels.
            const std::uint8_t* src = texels.data() + (static_cast<std::size_t>(d.ty + j) * tw + d.tx) * 4;
            std::uint8_t* dst = fb.color + static_cast<std::size_t>(y) * fb.width * 4;
            for (int i = 0; i < d.w; ++i, src += 4) {
                const int x = d.x0 + i;
                // Skipping is safe for the pairing of texels and pixels, since the loop header
                // advances src on each step.
                if (x < 0 || x >= fb.width || src[3] == 0) continue;
                const Color t(src[0] * k * d.color.r, src[1] * k * d.color.g, src[2] * k * d.color.b,
                              src[3] * k * d.color.a);
                Raster::WriteColor(dst + static_cast<std::size_t>(x) * 4, t, BlendMode::Alpha);
            }
        }
    }
    return true;
}

}  // namespace

void UIRenderer::DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                            const Matrix4x4& projection) {
    // With no screen given, the shortcuts are off and every mesh goes through the rasteriser.
    DrawCanvas(canvas, raster, view, projection, nullptr);
}

void UIRenderer::DrawCanvas(Canvas& canvas, Rasterizer& raster, const Matrix4x4& view,
                            const Matrix4x4& projection, const RenderTarget* screen) {
    static const int kMainTex = Shader::PropertyToID("_MainTex");
    // The order counts: layout runs after the scaler, and the canvas matrix and the rects are read
    // only once layout and the transforms agree.
    if (auto* scaler = canvas.GetComponent<CanvasScaler>()) scaler->Apply();
    LayoutRebuilder::Rebuild(canvas);
    for (RectTransform* rt : canvas.GetComponentsInChildren<RectTransform>())
        rt->SyncWithTransform();
    const Matrix4x4 toWorld = canvas.canvasToWorldMatrix();
    // Frame-buffer pixels per screen unit: a 20-pixel-wide buffer for a 40-wide screen gives 0.5.
    // The shortcuts need it because their model matrix ends in screen units.
    const float pixelScale = screen && Screen::width() > 0
                                 ? static_cast<float>(screen->width) / static_cast<float>(Screen::width())
                                 : 1.0f;
    Mesh mesh;
    MaterialPropertyBlock block;
    std::vector<Color> colors;
    for (Graphic* g : canvas.GetComponentsInChildren<Graphic>()) {
        if (!g->enabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const float alpha = CanvasGroup::GroupAlpha(g->gameObject());
        if (alpha <= 0.0f) continue;
        g->PopulateMesh(mesh, rt->rect());
        if (mesh.vertexCount() == 0) continue;
        Rect clip;
        // Clipping comes before the tint and the shortcuts, so the colours copied below match the
        // cut mesh and the shortcuts need no knowledge of masks.
        if (RectMask2D::ClipRectFor(*g, clip)) RectMask2D::ClipQuads(mesh, clip);
        Color k = g->tint;
        // Group fading is folded into the tint: a tint alpha of 0.8 in a group at 0.5 multiplies
        // the vertex alphas by 0.4.
        k.a *= alpha;
        if (k != Color::white()) {
            colors = mesh.colors();
            for (Color& c : colors) c = c * k;
            mesh.SetColors(colors);
        }
        const auto texture = g->mainTexture();
        const auto material = g->material();
        const Matrix4x4 model = toWorld * rt->ToCanvasMatrix();
        if (screen && (FillFlatRect(mesh, model, *material, texture.get(), *screen, pixelScale) ||
                       CopyTexelQuads(mesh, model, *material, texture.get(), *screen, pixelScale)))
            continue;
        block.SetTexture(kMainTex, texture);
        raster.DrawMesh(mesh, 0, Rasterizer::Matrices(model, view, projection), *material, &block,
                        {.uiState = true});
    }
}

void UIRenderer::DrawOverlays(Rasterizer& raster) {
    // Built from the screen size, not the frame buffer's, so placement stays the same at any
    // render scale.
    const Matrix4x4 projection = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0,
                                                  static_cast<float>(Screen::height()), -1e4f, 1e4f);
    const RenderTarget fb = Screen::frameBuffer().Target();
    for (Canvas* c : Canvas::rootCanvases()) {
        // These canvases are left to DrawForCamera.
        if (c->renderMode == RenderMode::WorldSpace || c->renderCamera() != nullptr) continue;
        DrawCanvas(*c, raster, Matrix4x4::identity(), projection, &fb);
    }
    // Runs after the canvases, so immediate-mode GUI lands on top of them.
    GUI::RunPass(raster);
}

void UIRenderer::DrawForCamera(Camera& camera, Rasterizer& raster) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    for (Canvas* c : Canvas::rootCanvases()) {
        // A canvas assigned to this camera is drawn whatever the culling mask says; the mask
        // decides only for world-space canvases. Layer 5, for example, tests the mask bit worth
        // 32.
        const bool mine = c->renderCamera() == &camera;
        const bool world = c->renderMode == RenderMode::WorldSpace &&
                           (camera.cullingMask & (1 << (c->gameObject().layer() & 31))) != 0;
        if (mine || world) DrawCanvas(*c, raster, view, projection);
    }
}

}  // namespace Engine
