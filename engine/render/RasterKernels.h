#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderStages.h"

// The per-pixel loops of the rasteriser, instantiated once per fragment stage so that the
// fragment function is inlined into the loop (no indirect call per pixel). The rasteriser
// (Rasterizer.cpp) does the per-primitive work and calls these through a shader pass.
namespace Engine::Raster {

// uv (2), colour (4), extra (4): the interpolated floats of Varyings.
constexpr int kVaryingFloats = 10;
// Plane slots of a triangle: depth, 1/w, then the varyings divided by w.
constexpr int kPlaneDepth = 0;
constexpr int kPlaneInvW = 1;
constexpr int kPlaneFirstVarying = 2;
constexpr int kPlanes = kPlaneFirstVarying + kVaryingFloats;

// A triangle ready for the pixel loop: the pixel box to walk (inclusive, inside the scissor),
// fixed-point edge functions (8 sub-pixel bits; E >= 0 inside, fill rule folded into c) and
// value planes over pixel-centre coordinates: value(x, y) = row0 + dx * (x - minX), where row0
// = base + dy * (y - minY) is taken per row.
struct TriangleSetup {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    // The rows to draw, within minY..maxY (a band of them when the rows are shared out).
    int firstRow = 0, lastRow = -1;
    std::int64_t ea[3], eb[3], ec[3];
    float base[kPlanes];
    float dx[kPlanes];
    float dy[kPlanes];
};

struct RasterContext;

// A triangle set up and the kernel that draws its rows.
struct QueuedTriangle {
    TriangleSetup setup;
    void (*draw)(const TriangleSetup&, const RasterContext&);
};

// One fragment of a point or line, with its interpolated input.
struct RasterFragment {
    int x = 0;
    int y = 0;
    FragmentInput in;
};

struct RasterContext {
    RenderTarget target;
    RenderState state;
    const void* uniforms = nullptr;
    std::uint64_t* fragmentCounter = nullptr;  // counts shaded fragments; may be null
};

[[gnu::always_inline]] inline bool DepthPasses(CompareFunction f, float z, float stored) {
    switch (f) {
        case CompareFunction::Always: return true;
        case CompareFunction::Less: return z < stored;
        case CompareFunction::LessEqual: return z <= stored;
        case CompareFunction::Equal: return z == stored;
        case CompareFunction::GreaterEqual: return z >= stored;
        case CompareFunction::Greater: return z > stored;
        case CompareFunction::Never: return false;
    }
    return true;
}

[[gnu::always_inline]] inline std::uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

[[gnu::always_inline]] inline void WriteColor(std::uint8_t* p, const Color& c, BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
        return;
    }
    constexpr float k = 1.0f / 255.0f;
    float dr = p[0] * k, dg = p[1] * k, db = p[2] * k, da = p[3] * k;
    float a = c.a < 0.0f ? 0.0f : (c.a > 1.0f ? 1.0f : c.a);
    switch (blend) {
        case BlendMode::Alpha:
            dr = c.r * a + dr * (1 - a), dg = c.g * a + dg * (1 - a), db = c.b * a + db * (1 - a);
            da = a + da * (1 - a);
            break;
        case BlendMode::Premultiplied:
            dr = c.r + dr * (1 - a), dg = c.g + dg * (1 - a), db = c.b + db * (1 - a);
            da = a + da * (1 - a);
            break;
        case BlendMode::Additive:
            dr += c.r * a, dg += c.g * a, db += c.b * a;
            break;
        case BlendMode::Opaque: break;
    }
    p[0] = ToByte(dr), p[1] = ToByte(dg), p[2] = ToByte(db), p[3] = ToByte(da);
}

// Depth test, fragment stage, depth write and blend for one pixel.
template <class U, bool (*Frag)(const FragmentInput&, const U&, Color&)>
[[gnu::always_inline]] inline bool ShadePixel(const RasterContext& ctx, const U& u, std::size_t index,
                       const FragmentInput& in) {
    float* depth = ctx.target.depth;
    if (depth != nullptr && !DepthPasses(ctx.state.zTest, in.depth, depth[index])) return false;
    Color out;
    if (!Frag(in, u, out)) return false;
    if (depth != nullptr && ctx.state.zWrite) depth[index] = in.depth;
    WriteColor(ctx.target.color + index * 4, out, ctx.state.blend);
    return true;
}

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The pixels of row y that the triangle covers, as offsets [lo, hi] from t.minX, solved exactly
// from the three edge functions; false when the row has none.
inline bool RowSpan(const TriangleSetup& t, int y, std::int64_t& lo, std::int64_t& hi) {
    constexpr std::int64_t kStep = 256;  // one pixel in sub-pixel units
    const std::int64_t px0 = static_cast<std::int64_t>(t.minX) * kStep + kStep / 2;
    const std::int64_t py = static_cast<std::int64_t>(y) * kStep + kStep / 2;
    lo = 0, hi = t.maxX - t.minX;
    for (int k = 0; k < 3 && lo <= hi; ++k) {
        const std::int64_t e = t.ea[k] * px0 + t.eb[k] * py + t.ec[k];
        const std::int64_t s = t.ea[k] * kStep;
        if (s == 0) {
            if (e < 0) hi = -1;
        } else if (s > 0) {
            lo = std::max(lo, -FloorDiv(e, s));  // e + s * i >= 0
        } else {
            hi = std::min(hi, FloorDiv(e, -s));
        }
    }
    return lo <= hi;
}

template <class U, bool (*Frag)(const FragmentInput&, const U&, Color&)>
[[gnu::flatten]] void DrawTriangle(const TriangleSetup& t, const RasterContext& ctx) {
    const U& u = *static_cast<const U*>(ctx.uniforms);
    const int width = ctx.target.width;
    std::uint64_t shaded = 0;
    for (int y = t.firstRow; y <= t.lastRow; ++y) {
        std::int64_t lo, hi;
        if (!RowSpan(t, y, lo, hi)) continue;
        const float fy = static_cast<float>(y - t.minY);
        float row[kPlanes];
        for (int k = 0; k < kPlanes; ++k) row[k] = t.base[k] + t.dy[k] * fy;
        const std::size_t rowIndex = static_cast<std::size_t>(y) * width + t.minX;
        for (std::int64_t i = lo; i <= hi; ++i) {
            const float fx = static_cast<float>(i);
            FragmentInput in;
            in.depth = row[kPlaneDepth] + t.dx[kPlaneDepth] * fx;
            if (in.depth < 0.0f || in.depth > 1.0f) continue;
            const float w = 1.0f / (row[kPlaneInvW] + t.dx[kPlaneInvW] * fx);
            float v[kVaryingFloats];
            for (int k = 0; k < kVaryingFloats; ++k) {
                const int p = kPlaneFirstVarying + k;
                v[k] = (row[p] + t.dx[p] * fx) * w;
            }
            in.uv = {v[0], v[1]};
            in.color = {v[2], v[3], v[4], v[5]};
            in.extra = {v[6], v[7], v[8], v[9]};
            const int x = t.minX + static_cast<int>(i);
            in.pixel = {x + 0.5f, y + 0.5f};
            shaded += ShadePixel<U, Frag>(ctx, u, rowIndex + static_cast<std::size_t>(i), in) ? 1 : 0;
        }
    }
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

// A screen-aligned rectangle of pixels [x0, x1) x [y0, y1) that shares one fragment input
// but for uv, which runs from (u0, v0) at the first pixel centre by (du, dv) per pixel.
struct RasterRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, du = 0, dv = 0;
    FragmentInput in;
};

// Asks for the target rows under a rectangle (colour and depth, both ends of each row) to
// be brought into cache.
inline void PrefetchRect(const RasterRect& r, const RenderTarget& target) {
    for (int y = r.y0; y < r.y1; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * target.width + r.x0;
        const std::size_t last = first + static_cast<std::size_t>(r.x1 - r.x0 - 1);
        if (target.depth != nullptr) {
            __builtin_prefetch(target.depth + first, 1);
            __builtin_prefetch(target.depth + last, 1);
        }
        __builtin_prefetch(target.color + first * 4, 1);
        __builtin_prefetch(target.color + last * 4, 1);
    }
}

template <class U, bool (*Frag)(const FragmentInput&, const U&, Color&)>
[[gnu::flatten]] void DrawRects(const RasterRect* r, std::size_t count, const RasterContext& context) {
    // A copy the pixel stores cannot alias, so that the target and state stay in registers.
    const RasterContext ctx = context;
    const U& u = *static_cast<const U*>(ctx.uniforms);
    std::uint64_t shaded = 0;
    // Small rectangles (particles) land all over the target: the rows of the rectangles a
    // few places ahead are fetched while this one is shaded, so that the pixel loop finds
    // its colour and depth in cache instead of waiting on memory for each rectangle.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < std::min(kAhead, count); ++i) PrefetchRect(r[i], ctx.target);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) PrefetchRect(r[i + kAhead], ctx.target);
        FragmentInput in = r[i].in;
        for (int y = r[i].y0; y < r[i].y1; ++y) {
            in.uv.y = r[i].v0 + r[i].dv * static_cast<float>(y - r[i].y0);
            const std::size_t row = static_cast<std::size_t>(y) * ctx.target.width;
            for (int x = r[i].x0; x < r[i].x1; ++x) {
                in.uv.x = r[i].u0 + r[i].du * static_cast<float>(x - r[i].x0);
                in.pixel = {x + 0.5f, y + 0.5f};
                shaded += ShadePixel<U, Frag>(ctx, u, row + static_cast<std::size_t>(x), in) ? 1 : 0;
            }
        }
    }
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

template <class U, bool (*Frag)(const FragmentInput&, const U&, Color&)>
[[gnu::flatten]] void DrawFragments(const RasterFragment* f, std::size_t count, const RasterContext& ctx) {
    const U& u = *static_cast<const U*>(ctx.uniforms);
    std::uint64_t shaded = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = static_cast<std::size_t>(f[i].y) * ctx.target.width + f[i].x;
        shaded += ShadePixel<U, Frag>(ctx, u, index, f[i].in) ? 1 : 0;
    }
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

}  // namespace Engine::Raster
