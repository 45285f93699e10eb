/*
 * Turns meshes into pixels on the CPU, one shader pass at a time. ForEachPass runs the vertex
 * stage into clipVertices_ and settles the pass state; a callback then draws sub-meshes or sprites
 * from that array. Triangles are clipped, set up in fixed point and drawn at once or, when large,
 * queued and drawn in bands by RasterThreadPool. Lines, points and sprites collect in batches of
 * fragments or rectangles. Queue and batches rely on uniforms that live on ForEachPass's stack, so
 * they must be emptied before the pass ends. SetTarget has to come before any clearing or drawing.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/BindContext.h"
#include "engine/render/RasterThreadPool.h"

namespace Engine {
namespace {

using Raster::kVaryingFloats;

// Clipping keeps screen coordinates within a band of twice the viewport around it, so that the
// fixed-point edge functions cannot overflow.
constexpr float kGuardBand = 2.0f;
// A threshold, not a limit: it is tested after a whole square or rectangle has been added, so a
// batch can run past it.
constexpr std::size_t kFragmentBatch = 8192;
constexpr std::size_t kRectBatch = 1024;
// Cutting a convex polygon with a plane adds at most one corner, so a triangle has at most 3 + 5 =
// 8 after the five planes.
constexpr int kMaxPolygon = 16;

// Rounds down where / rounds toward zero: -1 / 256 is 0, but FloorDiv(-1, 256) is -1. Setup needs
// this for triangles that reach left of or below the target, where coordinates are negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Signed distances to the clip planes (>= 0 inside): near, then the guard band.
float PlaneDistance(const Vector4& p, int plane) {
    switch (plane) {
        case 0: return p.z + p.w;
        case 1: return kGuardBand * p.w - p.x;
        case 2: return kGuardBand * p.w + p.x;
        case 3: return kGuardBand * p.w - p.y;
        default: return kGuardBand * p.w + p.y;
    }
}
// The far plane is not among them: AllOutside drops what lies wholly beyond it, and the rest is
// left to the depth of each pixel. The two x distances add up to 4 w, so passing both also means w
// >= 0.
constexpr int kClipPlanes = 5;

// Works before the divide by w, where position and varyings are both linear along an edge. A
// corner made by clipping therefore gets the varyings that perspective-correct interpolation gives
// at that point.
template <class V>
V Lerp(const V& a, const V& b, float t) {
    V r;
    r.pos = a.pos + (b.pos - a.pos) * t;
    for (int k = 0; k < kVaryingFloats; ++k) r.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
    return r;
}

// Entirely behind one of the true view planes (or the far plane): nothing to draw.
bool AllOutside(const Vector4* p, int n) {
    // All the vertices must be beyond the same plane. A triangle with one corner off to the left
    // and the others off to the right may still cross the view, so it is kept.
    auto beyond = [&](auto test) {
        for (int i = 0; i < n; ++i)
            if (!test(p[i])) return false;
        return true;
    };
    return beyond([](const Vector4& v) { return v.x > v.w; }) ||
           beyond([](const Vector4& v) { return v.x < -v.w; }) ||
           beyond([](const Vector4& v) { return v.y > v.w; }) ||
           beyond([](const Vector4& v) { return v.y < -v.w; }) ||
           beyond([](const Vector4& v) { return v.z > v.w; }) ||
           beyond([](const Vector4& v) { return v.z < -v.w; });
}

}  // namespace

DrawMatrices Rasterizer::Matrices(const Matrix4x4& model, const Matrix4x4& view,
                                  const Matrix4x4& projection) {
    return {model, view, projection, projection * view * model};
}

void Rasterizer::SetTarget(const RenderTarget& target) {
    SetTarget(target, Rect(0, 0, static_cast<float>(target.width),
                           static_cast<float>(target.height)));
}

// Keeps two versions of the viewport. The mapping to the screen uses viewport_ as given, so a
// viewport that hangs over the target's edge does not shift or squeeze the picture; the scissor
// box is the rounded and clamped one, and it alone limits which pixels are touched.
void Rasterizer::SetTarget(const RenderTarget& target, const Rect& viewport, float pixelScale) {
    target_ = target;
    viewport_ = viewport;
    // Zero, a negative value or NaN falls back to 1.
    pixelScale_ = pixelScale > 0.0f ? pixelScale : 1.0f;
    auto clampX = [&](float v) { return Mathf::Clamp(Mathf::RoundToInt(v), 0, target.width); };
    auto clampY = [&](float v) { return Mathf::Clamp(Mathf::RoundToInt(v), 0, target.height); };
    // The lower bounds are inclusive and the upper ones exclusive, so an empty or wholly outside
    // viewport gives X0 >= X1 or Y0 >= Y1, and the loops over it do nothing.
    scissorX0_ = clampX(viewport.xMin());
    scissorX1_ = clampX(viewport.xMax());
    scissorY0_ = clampY(viewport.yMin());
    scissorY1_ = clampY(viewport.yMax());
}

void Rasterizer::Clear(bool color, bool depth, const Color& c) {
    if (!target_.valid()) return;
    const std::uint8_t px[4] = {Raster::ToByte(c.r), Raster::ToByte(c.g), Raster::ToByte(c.b),
                                Raster::ToByte(c.a)};
    for (int y = scissorY0_; y < scissorY1_; ++y) {
        // Widened before the multiplication, so that the offset is not computed in int. Rows are
        // target_.width pixels apart, with no padding.
        const std::size_t row = static_cast<std::size_t>(y) * target_.width;
        if (color) {
            std::uint8_t* p = target_.color + (row + scissorX0_) * 4;
            for (int x = scissorX0_; x < scissorX1_; ++x, p += 4) std::memcpy(p, px, 4);
        }
        if (depth && target_.depth != nullptr)
            std::fill(target_.depth + row + scissorX0_, target_.depth + row + scissorX1_, 1.0f);
    }
}

template <class Draw>
void Rasterizer::ForEachPass(const Mesh& mesh, const DrawMatrices& matrices,
                             const Material& material, const MaterialPropertyBlock* overrides,
                             const DrawOptions& options, Draw&& draw) {
    // An empty scissor box ends the draw before any vertex work, and the draw is not counted in
    // the statistics.
    if (!target_.valid() || scissorX0_ >= scissorX1_ || scissorY0_ >= scissorY1_) return;
    const Shader* shader = material.shader();
    if (shader == nullptr || mesh.vertexCount() == 0) return;

    const BindContext bind(&material, overrides,
                           {static_cast<float>(target_.width), static_cast<float>(target_.height)});

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    const std::size_t n = positions.size();
    const Matrix4x4& model = matrices.model;
    // The determinant of the upper 3x3 part is negative when the model mirrors. A scale of (-1, 1,
    // 1) gives -1; (-1, -1, 1) gives +1, because two flips make a half turn, which keeps the
    // winding.
    const float det3 = model.m00 * (model.m11 * model.m22 - model.m12 * model.m21) -
                       model.m01 * (model.m10 * model.m22 - model.m12 * model.m20) +
                       model.m02 * (model.m10 * model.m21 - model.m11 * model.m20);
    const bool mirrored = det3 < 0.0f;

    for (const ShaderPass& pass : shader->passes()) {
        if (!material.IsPassEnabled(pass)) continue;
        alignas(std::max_align_t) unsigned char uniforms[ShaderPass::kMaxUniformBytes];
        pass.bind(uniforms, bind);

        // The vertex stage runs again for each enabled pass, since each has its own function and
        // uniforms. The array holds one entry per mesh vertex, in mesh order, so mesh indices
        // apply to it directly. Attributes the mesh lacks, or has too few of, read as zero, and
        // colours as white.
        clipVertices_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            VertexInput in{positions[i], i < normals.size() ? normals[i] : Vector3::zero(),
                           i < uvs.size() ? uvs[i] : Vector2::zero(),
                           i < colors.size() ? colors[i] : Color::white()};
            Varyings out{};
            pass.vertex(in, matrices, uniforms, out);
            ClipVertex& c = clipVertices_[i];
            c.pos = out.position;
            // This order is a contract with DrawSprite, DrawPoint and DrawLine, which unpack by
            // index: 0-1 uv, 2-5 colour, 6-9 extra. A change here has to be made there too.
            const float v[kVaryingFloats] = {out.uv.x,    out.uv.y,    out.color.r, out.color.g,
                                             out.color.b, out.color.a, out.extra.x, out.extra.y,
                                             out.extra.z, out.extra.w};
            std::memcpy(c.v, v, sizeof v);
        }

        Raster::RasterContext ctx;
        ctx.target = target_;
        // A pass may work out its state from the bound properties. The result goes into the
        // context's copy, so the changes below leave the shared pass as it was.
        ctx.state = pass.stateFor ? pass.stateFor(pass.state, bind) : pass.state;
        // A mirrored model (negative scale) turns its triangles' winding over on screen.
        if (mirrored) {
            if (ctx.state.cull == CullMode::Back) ctx.state.cull = CullMode::Front;
            else if (ctx.state.cull == CullMode::Front) ctx.state.cull = CullMode::Back;
        }
        // Comes after the mirroring step, so that culling stays off whichever way the model faces.
        if (options.uiState) {
            ctx.state.zTest = CompareFunction::Always;
            ctx.state.zWrite = false;
            ctx.state.cull = CullMode::Off;
        }
        ctx.uniforms = uniforms;
        ctx.fragmentCounter = &stats_.fragments;
        ++stats_.drawCalls;
        draw(bind, pass, ctx);
        Flush(pass, ctx);
    }
}

void Rasterizer::DrawMesh(const Mesh& mesh, int submesh, const DrawMatrices& matrices,
                          const Material& material, const MaterialPropertyBlock* overrides,
                          const DrawOptions& options) {
    static const int kPointSize = Shader::PropertyToID("_PointSize");
    static const int kLineWidth = Shader::PropertyToID("_LineWidth");
    ForEachPass(mesh, matrices, material, overrides, options,
                [&](const BindContext& bind, const ShaderPass& pass,
                    const Raster::RasterContext& ctx) {
                    const float pointSize = bind.GetFloat(kPointSize, 1.0f);
                    const float lineWidth = bind.GetFloat(kLineWidth, 1.0f);
                    if (submesh >= 0) {
                        DrawSubMesh(mesh, submesh, pass, ctx, pointSize, lineWidth);
                    } else {
                        for (int s = 0; s < mesh.subMeshCount(); ++s)
                            DrawSubMesh(mesh, s, pass, ctx, pointSize, lineWidth);
                    }
                });
}

void Rasterizer::DrawSprites(const Mesh& centres, std::span<const float> sizes,
                             const DrawMatrices& matrices, const Material& material,
                             const MaterialPropertyBlock* overrides) {
    // Half a square's width in pixels is size / 2 * m00 / w * width / 2, so the constant part is
    // m00 * width / 4. With m00 = 1 and a viewport 800 wide, sx is 200, and a sprite of size 1 at
    // w = 10 reaches 20 pixels to each side. The model's scale plays no part.
    const float sx = matrices.projection.m00 * viewport_.width * 0.25f;
    const float sy = matrices.projection.m11 * viewport_.height * 0.25f;
    ForEachPass(centres, matrices, material, overrides, {},
                [&](const BindContext&, const ShaderPass& pass, const Raster::RasterContext& ctx) {
                    const std::size_t n = std::min(clipVertices_.size(), sizes.size());
                    const bool anyOrder = ctx.state.blend == BlendMode::Opaque &&
                                          ctx.state.zWrite &&
                                          (ctx.state.zTest == CompareFunction::Less ||
                                           ctx.state.zTest == CompareFunction::LessEqual);
                    // With blending, or without both depth write and a nearer-wins test, later
                    // sprites must land on earlier ones, so the mesh order is kept.
                    if (!anyOrder) {
                        for (std::size_t i = 0; i < n; ++i)
                            DrawSprite(clipVertices_[i], sizes[i], sx, sy, pass, ctx);
                        FlushRects(pass, ctx);
                        return;
                    }
                    // Where the order does not change the picture (opaque and depth-tested; only
                    // sprites at exactly the same depth on the same pixel could swap), the
                    // sprites go by screen row, so the target is walked from the bottom up
                    // instead of at random.
                    const int rows = std::max(1, scissorY1_);
                    // A counting sort by row. The counts are stored one place up, so that the
                    // running sum leaves each row's first slot at its own index. Sprites on rows
                    // 0, 2, 0 give starts 0, 2, 2 for rows 0 to 2 and the order 0, 2, 1: within a
                    // row the mesh order stays.
                    spriteRowStart_.assign(static_cast<std::size_t>(rows) + 1, 0);
                    spriteRows_.resize(n);
                    for (std::size_t i = 0; i < n; ++i) {
                        const Vector4& p = clipVertices_[i].pos;
                        // A centre with w <= 0 has no place on screen. It is filed under row 0
                        // just to have a slot, and DrawSprite drops it.
                        const float y = p.w > 0 ? viewport_.y + (p.y / p.w * 0.5f + 0.5f) * viewport_.height : 0;
                        spriteRows_[i] = Mathf::Clamp(static_cast<int>(y), 0, rows - 1);
                        ++spriteRowStart_[static_cast<std::size_t>(spriteRows_[i]) + 1];
                    }
                    for (int r = 0; r < rows; ++r) spriteRowStart_[r + 1] += spriteRowStart_[r];
                    spriteOrder_.resize(n);
                    // Each placement moves its row's start on by one, so the starts are used up
                    // here and are rebuilt for the next draw.
                    for (std::size_t i = 0; i < n; ++i)
                        spriteOrder_[spriteRowStart_[spriteRows_[i]]++] = static_cast<std::uint32_t>(i);
                    // Taken in row order, the centres are read at random: those a few places
                    // ahead are fetched meanwhile.
                    constexpr std::size_t kAhead = 16;
                    for (std::size_t k = 0; k < n; ++k) {
                        if (k + kAhead < n) {
                            const std::uint32_t next = spriteOrder_[k + kAhead];
                            __builtin_prefetch(&clipVertices_[next]);
                            __builtin_prefetch(&sizes[next]);
                        }
                        const std::uint32_t i = spriteOrder_[k];
                        DrawSprite(clipVertices_[i], sizes[i], sx, sy, pass, ctx);
                    }
                    FlushRects(pass, ctx);
                });
}

void Rasterizer::DrawSprite(const ClipVertex& a, float size, float sx, float sy,
                            const ShaderPass& pass, const Raster::RasterContext& ctx) {
    const Vector4& p = a.pos;
    // Written as negated comparisons so that a NaN in w or size is rejected as well.
    if (!(p.w > 0.0f) || p.z < -p.w || p.z > p.w || !(size > 0.0f)) return;
    // The test is on the centre. One at x = 1.5 w, off the right edge, still draws whatever part
    // of its square reaches into view; one beyond 2 w is dropped whole.
    if (Mathf::Abs(p.x) > kGuardBand * p.w || Mathf::Abs(p.y) > kGuardBand * p.w) return;
    // The centre on screen, as ToScreen places it (only position and depth are needed).
    struct {
        float x, y, z;
    } s;
    const float invW = 1.0f / p.w;
    s.x = viewport_.x + (p.x * invW * 0.5f + 0.5f) * viewport_.width;
    s.y = viewport_.y + (p.y * invW * 0.5f + 0.5f) * viewport_.height;
    s.z = p.z * invW * 0.5f + 0.5f;
    // Half the square's extent in pixels: world size over depth through the projection.
    const float hx = size * sx / p.w, hy = size * sy / p.w;
    const float left = s.x - hx, bottom = s.y - hy;
    // Pixels whose centres lie inside, as the triangle fill rule would take them.
    Raster::RasterRect r;
    // In x, a pixel is taken when its centre is at or right of the left edge and strictly left of
    // the right edge. Edges at 10.5 and 12.5 give x0 = 10 and x1 = 12, so pixels 10 and 11 are
    // drawn and squares that touch do not share a column.
    r.x0 = std::max(scissorX0_, static_cast<int>(std::ceil(left - 0.5f)));
    r.x1 = std::min(scissorX1_, static_cast<int>(std::ceil(s.x + hx - 0.5f)));
    r.y0 = std::max(scissorY0_, static_cast<int>(std::ceil(bottom - 0.5f)));
    r.y1 = std::min(scissorY1_, static_cast<int>(std::ceil(s.y + hy - 0.5f)));
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
    r.in.color = {a.v[2], a.v[3], a.v[4], a.v[5]};
    r.in.extra = {a.v[6], a.v[7], a.v[8], a.v[9]};
    r.in.depth = s.z;
    r.du = 1.0f / (2.0f * hx);
    r.dv = 1.0f / (2.0f * hy);
    // The uv belongs to the centre of the first pixel kept, so a square cut by the scissor box
    // starts part of the way in. With left = -10 and a width of 40, x0 is 0 and u0 is 10.5 / 40 =
    // 0.2625.
    r.u0 = (static_cast<float>(r.x0) + 0.5f - left) * r.du;
    r.v0 = (static_cast<float>(r.y0) + 0.5f - bottom) * r.dv;
    ++stats_.primitives;
    rects_.push_back(r);
    if (rects_.size() >= kRectBatch) FlushRects(pass, ctx);
}

// Hands the queued squares to the pass and empties the queue. The squares do not record their
// pass, so this must run with the same pass and context they were queued under.
void Rasterizer::FlushRects(const ShaderPass& pass, const Raster::RasterContext& ctx) {
    if (rects_.empty()) return;
    if (pass.rects) {
        pass.rects(rects_.data(), rects_.size(), ctx);
    } else {
        // A pass without the rectangle stage: one fragment per pixel.
        for (const Raster::RasterRect& r : rects_) {
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    Raster::RasterFragment& f = fragments_.emplace_back();
                    f.x = x;
                    f.y = y;
                    f.in = r.in;
                    // Steps from the first pixel's uv, so x0 and y0 must still be those for which
                    // DrawSprite worked out u0 and v0.
                    f.in.uv = {r.u0 + r.du * static_cast<float>(x - r.x0),
                               r.v0 + r.dv * static_cast<float>(y - r.y0)};
                    f.in.pixel = {x + 0.5f, y + 0.5f};
                }
            if (fragments_.size() >= kFragmentBatch) Flush(pass, ctx);
        }
        Flush(pass, ctx);
    }
    rects_.clear();
}

void Rasterizer::DrawSubMesh(const Mesh& mesh, int submesh, const ShaderPass& pass,
                             const Raster::RasterContext& ctx, float pointSize, float lineWidth) {
    const auto& idx = mesh.indexData(submesh);
    const std::size_t count = idx.size();
    const std::size_t nv = clipVertices_.size();
    // A primitive with an index beyond the vertex array is skipped whole, and the others are still
    // drawn. The loops also leave out an incomplete primitive at the end: 7 triangle indices draw
    // 2 triangles.
    auto in = [&](std::size_t i) { return idx[i] < nv; };
    const auto& cv = clipVertices_;
    switch (mesh.GetTopology(submesh)) {
        case MeshTopology::Triangles:
            for (std::size_t i = 0; i + 2 < count; i += 3)
                if (in(i) && in(i + 1) && in(i + 2))
                    DrawTriangle(cv[idx[i]], cv[idx[i + 1]], cv[idx[i + 2]], pass, ctx);
            break;
        case MeshTopology::Quads:
            for (std::size_t i = 0; i + 3 < count; i += 4) {
                if (!(in(i) && in(i + 1) && in(i + 2) && in(i + 3))) continue;
                // The quad is split along the diagonal from its first to its third corner; both
                // halves keep the quad's winding, so culling treats them alike.
                DrawTriangle(cv[idx[i]], cv[idx[i + 1]], cv[idx[i + 2]], pass, ctx);
                DrawTriangle(cv[idx[i]], cv[idx[i + 2]], cv[idx[i + 3]], pass, ctx);
            }
            break;
        case MeshTopology::Lines:
            for (std::size_t i = 0; i + 1 < count; i += 2)
                if (in(i) && in(i + 1)) DrawLine(cv[idx[i]], cv[idx[i + 1]], lineWidth, pass, ctx);
            break;
        case MeshTopology::LineStrip:
            for (std::size_t i = 0; i + 1 < count; ++i)
                if (in(i) && in(i + 1)) DrawLine(cv[idx[i]], cv[idx[i + 1]], lineWidth, pass, ctx);
            break;
        case MeshTopology::Points:
            for (std::size_t i = 0; i < count; ++i)
                if (in(i)) DrawPoint(cv[idx[i]], pointSize, pass, ctx);
            break;
    }
    // The queue must not outlive this context, because FlushLarge draws everything in it with the
    // one context it is given.
    FlushLarge(ctx);
}

Rasterizer::ScreenVertex Rasterizer::ToScreen(const ClipVertex& c) const {
    ScreenVertex s;
    s.invW = 1.0f / c.pos.w;
    s.x = viewport_.x + (c.pos.x * s.invW * 0.5f + 0.5f) * viewport_.width;
    s.y = viewport_.y + (c.pos.y * s.invW * 0.5f + 0.5f) * viewport_.height;
    s.z = c.pos.z * s.invW * 0.5f + 0.5f;
    for (int k = 0; k < kVaryingFloats; ++k) s.attr[k] = c.v[k] * s.invW;
    return s;
}

void Rasterizer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                              const ShaderPass& pass, const Raster::RasterContext& ctx) {
    const Vector4 p[3] = {a.pos, b.pos, c.pos};
    // Removes triangles just off screen early; the clipping below would keep them, as its side
    // planes lie at twice the view's extent.
    if (AllOutside(p, 3)) return;

    ClipVertex bufA[kMaxPolygon], bufB[kMaxPolygon];
    ClipVertex* poly = bufA;
    ClipVertex* next = bufB;
    int n = 3;
    poly[0] = a, poly[1] = b, poly[2] = c;
    // Cuts the polygon by one plane after the other, each result being the next input. The two
    // buffers swap roles, as the corners cannot be read and rewritten in place. Most triangles a
    // view holds need no cut, and allIn then avoids the copy.
    for (int plane = 0; plane < kClipPlanes; ++plane) {
        bool allIn = true;
        for (int i = 0; i < n; ++i) allIn &= PlaneDistance(poly[i].pos, plane) >= 0.0f;
        if (allIn) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& cur = poly[i];
            const ClipVertex& nxt = poly[(i + 1) % n];
            float dc = PlaneDistance(cur.pos, plane), dn = PlaneDistance(nxt.pos, plane);
            if (dc >= 0.0f) next[m++] = cur;
            // The edge crosses the plane, so a new corner goes where the distance is zero:
            // distances 3 and -1 give t = 3 / 4.
            if ((dc >= 0.0f) != (dn >= 0.0f)) next[m++] = Lerp(cur, nxt, dc / (dc - dn));
        }
        std::swap(poly, next);
        n = m;
        if (n < 3) return;
    }

    ScreenVertex s[kMaxPolygon];
    for (int i = 0; i < n; ++i) s[i] = ToScreen(poly[i]);
    Raster::TriangleSetup t;
    // A clipped polygon is convex, so it is drawn as a fan around its first corner: 5 corners give
    // 3 triangles. Each one that passes Setup counts as a primitive of its own.
    for (int i = 1; i + 1 < n; ++i) {
        if (!Setup(s[0], s[i], s[i + 1], ctx.state.cull, t)) continue;
        ++stats_.primitives;
        DrawSetup(t, pass, ctx);
    }
}

namespace {

// Large triangles drawn in one go: the rows they cover are cut into bands, and each band draws
// every triangle's rows inside it, in the triangles' order, so each pixel still sees the
// triangles in draw order (the picture is that of drawing them one after the other).
struct BandJob {
    const Raster::QueuedTriangle* triangles;
    std::size_t count;
    const Raster::RasterContext* ctx;
    int firstRow;
    int rowsPerBand;
    // Sum over all bands; it is atomic because the bands finish on different threads.
    std::atomic<std::uint64_t> fragments{0};
};

void RunBand(void* context, int band) {
    auto& job = *static_cast<BandJob*>(context);
    const int first = job.firstRow + band * job.rowsPerBand;
    const int last = first + job.rowsPerBand - 1;
    // Each band counts into a local variable through its own copy of the context, so threads do
    // not contend for one counter at every pixel.
    Raster::RasterContext ctx = *job.ctx;
    std::uint64_t count = 0;
    ctx.fragmentCounter = &count;
    for (std::size_t i = 0; i < job.count; ++i) {
        Raster::TriangleSetup t = job.triangles[i].setup;
        // Only the row range is narrowed. minX and minY must stay, because the setup's base values
        // hold at the centre of that pixel.
        t.firstRow = std::max(t.minY, first);
        t.lastRow = std::min(t.maxY, last);
        if (t.firstRow <= t.lastRow) job.triangles[i].draw(t, ctx);
    }
    // Relaxed order is enough for a plain sum: FlushLarge reads it after Run has returned, and Run
    // waits for all the bands.
    job.fragments.fetch_add(count, std::memory_order_relaxed);
}

}  // namespace

void Rasterizer::DrawSetup(const Raster::TriangleSetup& t, const ShaderPass& pass,
                           const Raster::RasterContext& ctx) {
    ShaderPass::TriangleFn draw = pass.triangle;
    // The choice is made once for the whole triangle and stored with it, so all its bands use the
    // same function.
    if (aligned_ && pass.alignedFits != nullptr && pass.alignedFits(t, ctx)) {
        draw = pass.alignedTriangle;
        ++stats_.alignedTriangles;
    }
    // Small triangles are not worth waking the workers for; large ones wait for the others of
    // the same draw, to share one wake-up of the workers.
    constexpr std::int64_t kParallelPixels = 1 << 15;
    constexpr std::size_t kMaxLarge = 64;
    const int rows = t.maxY - t.minY + 1;
    const std::int64_t box = static_cast<std::int64_t>(rows) * (t.maxX - t.minX + 1);
    // Queues only a box of at least 32768 pixels and 16 rows: 256 by 128 just qualifies, 4096 by 8
    // does not. The pool is asked last, so small triangles never cause its threads to be started
    // here.
    if (!parallel_ || box < kParallelPixels || rows < 16 ||
        RasterThreadPool::Shared().threadCount() < 2) {
        // Without this, a small triangle would be drawn ahead of large ones that came before it,
        // and blended results would change.
        FlushLarge(ctx);  // drawn before this one
        draw(t, ctx);
        return;
    }
    large_.push_back({t, draw});
    if (large_.size() >= kMaxLarge) FlushLarge(ctx);
}

void Rasterizer::FlushLarge(const Raster::RasterContext& ctx) {
    if (large_.empty()) return;
    int firstRow = large_[0].setup.minY, lastRow = large_[0].setup.maxY;
    for (const Raster::QueuedTriangle& l : large_) {
        firstRow = std::min(firstRow, l.setup.minY);
        lastRow = std::max(lastRow, l.setup.maxY);
    }
    RasterThreadPool& pool = RasterThreadPool::Shared();
    const int rows = lastRow - firstRow + 1;
    BandJob job{large_.data(), large_.size(), &ctx, firstRow,
                std::max(8, rows / (pool.threadCount() * 4))};
    const int bands = (rows + job.rowsPerBand - 1) / job.rowsPerBand;
    // The job sits on this stack frame and points into large_. That holds because Run returns only
    // after the last band, and the queue is cleared after that.
    pool.Run(bands, &RunBand, &job);
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += job.fragments.load();
    large_.clear();
}

// Turns three screen vertices into edge functions, a pixel box and value planes. Returns false for
// a triangle that is degenerate, culled or covers no pixel centre inside the scissor box; t may
// then be partly written and must not be drawn.
bool Rasterizer::Setup(const ScreenVertex& a0, const ScreenVertex& b0, const ScreenVertex& c0,
                       CullMode cull, Raster::TriangleSetup& t) const {
    const ScreenVertex* v[3] = {&a0, &b0, &c0};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        // Snaps to 1/256 pixel. From here on coverage is exact integer arithmetic, so triangles
        // that share two vertices get exactly the same edge.
        X[i] = std::llround(static_cast<double>(v[i]->x) * 256.0);
        Y[i] = std::llround(static_cast<double>(v[i]->y) * 256.0);
    }
    std::int64_t area2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    // Also guards the divisions by area further down, which is this same value in pixel units.
    if (area2 == 0) return false;
    const bool front = area2 < 0;  // clockwise on screen (y up)
    if ((cull == CullMode::Back && !front) || (cull == CullMode::Front && front)) return false;
    if (area2 < 0) {
        // The vertices and their coordinates must be swapped together. Afterwards the area is
        // positive, and each edge function is positive inside the triangle.
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area2 = -area2;
    }

    // Edge k is opposite vertex k: e0 = (1 -> 2), e1 = (2 -> 0), e2 = (0 -> 1).
    for (int k = 0; k < 3; ++k) {
        const int p = (k + 1) % 3, q = (k + 2) % 3;
        const std::int64_t dx = X[q] - X[p], dy = Y[q] - Y[p];
        t.ea[k] = -dy;
        t.eb[k] = dx;
        t.ec[k] = dy * X[p] - dx * Y[p];
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        // The values are whole numbers, so taking 1 off turns an exact 0 into -1, and a test for
        // >= 0 leaves out centres lying on this edge. The neighbour runs the edge the other way,
        // finds it top or left, and keeps them.
        if (!topLeft) t.ec[k] -= 1;
    }

    const std::int64_t minXf = std::min({X[0], X[1], X[2]}), maxXf = std::max({X[0], X[1], X[2]});
    const std::int64_t minYf = std::min({Y[0], Y[1], Y[2]}), maxYf = std::max({Y[0], Y[1], Y[2]});
    // Pixel x has its centre at x * 256 + 128. The low bound rounds up and the high bound rounds
    // down: a minimum of 640 (2.5 pixels) gives pixel 2, while 641 gives pixel 3.
    t.minX = static_cast<int>(std::max<std::int64_t>(scissorX0_, FloorDiv(minXf - 128 + 255, 256)));
    t.maxX = static_cast<int>(std::min<std::int64_t>(scissorX1_ - 1, FloorDiv(maxXf - 128, 256)));
    t.minY = static_cast<int>(std::max<std::int64_t>(scissorY0_, FloorDiv(minYf - 128 + 255, 256)));
    t.maxY = static_cast<int>(std::min<std::int64_t>(scissorY1_ - 1, FloorDiv(maxYf - 128, 256)));
    if (t.minX > t.maxX || t.minY > t.maxY) return false;
    t.firstRow = t.minY;
    t.lastRow = t.maxY;

    // Value planes over the snapped positions, in double for the set-up.
    const double xa = X[0] / 256.0, ya = Y[0] / 256.0;
    const double xb = X[1] / 256.0 - xa, yb = Y[1] / 256.0 - ya;
    const double xc = X[2] / 256.0 - xa, yc = Y[2] / 256.0 - ya;
    const double area = xb * yc - xc * yb;
    const double ox = t.minX + 0.5 - xa, oy = t.minY + 0.5 - ya;
    // Solves for the slopes that meet all three corner values. With corners (0, 0), (4, 0), (0, 4)
    // and values 0, 1, 0, ddx is 4 / 16 = 0.25 and ddy is 0; the base is the value at the first
    // pixel's centre, here 0.125.
    auto plane = [&](int slot, double fa, double fb, double fc) {
        const double db = fb - fa, dc = fc - fa;
        const double ddx = (db * yc - dc * yb) / area;
        const double ddy = (dc * xb - db * xc) / area;
        t.dx[slot] = static_cast<float>(ddx);
        t.dy[slot] = static_cast<float>(ddy);
        t.base[slot] = static_cast<float>(fa + ddx * ox + ddy * oy);
    };
    plane(Raster::kPlaneDepth, v[0]->z, v[1]->z, v[2]->z);
    plane(Raster::kPlaneInvW, v[0]->invW, v[1]->invW, v[2]->invW);
    for (int k = 0; k < kVaryingFloats; ++k)
        plane(Raster::kPlaneFirstVarying + k, v[0]->attr[k], v[1]->attr[k], v[2]->attr[k]);
    return true;
}

// Queues a square of fragments with its lower left corner at (cx, cy), cut to the scissor box.
// They share one input and differ only in pixel position, so uv, colour and depth are constant
// across the square.
void Rasterizer::Brush(int cx, int cy, int size, const FragmentInput& in, const ShaderPass& pass,
                       const Raster::RasterContext& ctx) {
    const int x0 = std::max(scissorX0_, cx), x1 = std::min(scissorX1_, cx + size);
    const int y0 = std::max(scissorY0_, cy), y1 = std::min(scissorY1_, cy + size);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Raster::RasterFragment& f = fragments_.emplace_back();
            f.x = x;
            f.y = y;
            f.in = in;
            f.in.pixel = {x + 0.5f, y + 0.5f};
        }
    }
    if (fragments_.size() >= kFragmentBatch) Flush(pass, ctx);
}

// Like FlushRects, this must be given the pass under which the fragments were queued.
void Rasterizer::Flush(const ShaderPass& pass, const Raster::RasterContext& ctx) {
    if (fragments_.empty()) return;
    pass.fragments(fragments_.data(), fragments_.size(), ctx);
    fragments_.clear();
}

void Rasterizer::DrawPoint(const ClipVertex& a, float size, const ShaderPass& pass,
                           const Raster::RasterContext& ctx) {
    const Vector4& p = a.pos;
    if (!(p.w > 0.0f) || p.z < -p.w || p.z > p.w) return;
    if (Mathf::Abs(p.x) > kGuardBand * p.w || Mathf::Abs(p.y) > kGuardBand * p.w) return;
    const ScreenVertex s = ToScreen(a);
    // At least one pixel, so a tiny or zero size still shows.
    const int px = std::max(1, Mathf::RoundToInt(size * pixelScale_));
    // Picks the corner that best centres the square: at s.x = 10.7 a size of 1 gives pixel 10, and
    // a size of 4 gives pixels 9 to 12.
    const int x0 = Mathf::FloorToInt(s.x - px * 0.5f + 0.5f);
    const int y0 = Mathf::FloorToInt(s.y - px * 0.5f + 0.5f);
    FragmentInput in;
    in.uv = {a.v[0], a.v[1]};
    in.color = {a.v[2], a.v[3], a.v[4], a.v[5]};
    in.extra = {a.v[6], a.v[7], a.v[8], a.v[9]};
    in.depth = s.z;
    ++stats_.primitives;
    Brush(x0, y0, px, in, pass, ctx);
}

void Rasterizer::DrawLine(const ClipVertex& a0, const ClipVertex& b0, float width,
                          const ShaderPass& pass, const Raster::RasterContext& ctx) {
    const Vector4 p[2] = {a0.pos, b0.pos};
    if (AllOutside(p, 2)) return;
    ClipVertex a = a0, b = b0;
    for (int plane = 0; plane < kClipPlanes; ++plane) {
        float da = PlaneDistance(a.pos, plane), db = PlaneDistance(b.pos, plane);
        if (da < 0.0f && db < 0.0f) return;
        // Moves just the outside end onto the plane. Both ends outside has already returned, so
        // the two distances differ in sign and the divisor is not zero.
        if (da < 0.0f) a = Lerp(a, b, da / (da - db));
        else if (db < 0.0f) b = Lerp(a, b, da / (da - db));
    }
    const ScreenVertex sa = ToScreen(a), sb = ToScreen(b);
    const float dx = sb.x - sa.x, dy = sb.y - sa.y;
    // One step per pixel along the longer axis, so neither coordinate moves by more than a pixel
    // and the line has no gaps. For dx = 7.2 and dy = 3 that is 8 steps and 9 samples, both ends
    // included.
    const int steps = std::max(1, Mathf::CeilToInt(std::max(Mathf::Abs(dx), Mathf::Abs(dy))));
    const int brush = std::max(1, Mathf::RoundToInt(width * pixelScale_));
    ++stats_.primitives;
    int lastX = INT32_MIN, lastY = INT32_MIN;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float x = sa.x + dx * t, y = sa.y + dy * t;
        const int cx = Mathf::FloorToInt(x - brush * 0.5f + 0.5f);
        const int cy = Mathf::FloorToInt(y - brush * 0.5f + 0.5f);
        // Rounding can put neighbouring samples on the same square; repeating it would blend the
        // same pixels twice.
        if (cx == lastX && cy == lastY) continue;
        lastX = cx, lastY = cy;
        FragmentInput in;
        in.depth = sa.z + (sb.z - sa.z) * t;
        // Lines are not clipped at the far plane, so samples beyond it are dropped here.
        if (in.depth < 0.0f || in.depth > 1.0f) continue;
        const float invW = sa.invW + (sb.invW - sa.invW) * t;
        float v[kVaryingFloats];
        // Undoes the division made in ToScreen. Halfway between ends with w = 1 and w = 4 and
        // values 0 and 1, this gives 0.125 / 0.625 = 0.2, not 0.5, as the far half of the line is
        // foreshortened.
        for (int k = 0; k < kVaryingFloats; ++k)
            v[k] = (sa.attr[k] + (sb.attr[k] - sa.attr[k]) * t) / invW;
        in.uv = {v[0], v[1]};
        in.color = {v[2], v[3], v[4], v[5]};
        in.extra = {v[6], v[7], v[8], v[9]};
        Brush(cx, cy, brush, in, pass, ctx);
    }
}

}  // namespace Engine
