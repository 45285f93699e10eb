#pragma once

#include <cmath>
#include <cstdint>

#include "engine/render/RasterKernels.h"
#include "engine/render/TextureSampler.h"

// Row kernels for screen-aligned triangles: the halves of full-screen quads (the camera picture,
// the viewers) whose uv runs along the screen axes without perspective. For such a triangle
// every value DrawTriangle interpolates splits by axis: u depends on the column only, v on the
// row only, 1/w, depth and the other varyings on neither. A kernel then works out each column's
// texel lookups once into a table and each row's once, and fills the row's covered span from
// them, with the same arithmetic as the per-pixel path, so the pixels are identical. A shader
// pass offers one through ShaderPass::alignedFits / alignedTriangle; every other triangle takes
// the per-pixel path.
namespace Engine::Raster {

// Whether the kernels take their AVX2 forms (two pixels to a register): on processors that
// have AVX2, unless turned off. Both forms give the same bytes (the AVX2 ones use no fused
// multiply-add, so every product and sum is rounded as in the per-pixel path); tests draw with
// each. AllowWideRows(false) turns them off, (true) back on where available; call it only while
// nothing draws.
bool WideRowsAvailable();
bool WideRows();
void AllowWideRows(bool allow);

// The floats of a screen-aligned triangle, as DrawTriangle's planes give them at a pixel.
class AlignedFrame {
public:
    explicit AlignedFrame(const TriangleSetup& t)
        : t_(t), w_(1.0f / (t.base[kPlaneInvW] + t.dy[kPlaneInvW] * 0.0f)) {}

    // Whether t splits by axis as described above and its pixels pass the depth range; the
    // caller adds its shader's own conditions.
    static bool Fits(const TriangleSetup& t, const RasterContext& ctx) {
        constexpr int kU = kPlaneFirstVarying, kV = kPlaneFirstVarying + 1;
        if (ctx.state.blend != BlendMode::Opaque) return false;
        if (ctx.target.depth != nullptr && ctx.state.zTest != CompareFunction::Always) return false;
        if (!Constant(t, kPlaneInvW) || !Constant(t, kPlaneDepth)) return false;
        if (t.dy[kU] != 0.0f || t.dx[kV] != 0.0f) return false;
        const float invW = t.base[kPlaneInvW], z = t.base[kPlaneDepth];
        return std::isfinite(1.0f / invW) && invW != 0.0f && z >= 0.0f && z <= 1.0f;
    }
    // Whether plane k has one value over the whole triangle.
    static bool Constant(const TriangleSetup& t, int k) { return t.dx[k] == 0.0f && t.dy[k] == 0.0f; }

    // uv.x at column offset i from minX (any row); uv.y at row y (any column).
    float U(int i) const {
        constexpr int k = kPlaneFirstVarying;
        return (t_.base[k] + t_.dx[k] * static_cast<float>(i)) * w_;
    }
    float V(int y) const {
        constexpr int k = kPlaneFirstVarying + 1;
        return (t_.base[k] + t_.dy[k] * static_cast<float>(y - t_.minY)) * w_;
    }
    // Varying k (0 = uv.x, ..., see kVaryingFloats) of a plane that is Constant.
    float Varying(int k) const { return t_.base[kPlaneFirstVarying + k] * w_; }
    float Depth() const { return t_.base[kPlaneDepth]; }

    // Writes the depth of the covered span [lo, hi] of row y when the state asks for it.
    void WriteDepth(const RasterContext& ctx, int y, std::int64_t lo, std::int64_t hi) const {
        if (ctx.target.depth == nullptr || !ctx.state.zWrite) return;
        float* d = ctx.target.depth + static_cast<std::size_t>(y) * ctx.target.width + t_.minX;
        for (std::int64_t i = lo; i <= hi; ++i) d[i] = Depth();
    }

private:
    const TriangleSetup& t_;
    float w_;
};

// out = tex.Sample(uv): the textured-unlit fragment stage, any format, filter and wrap.
void DrawAlignedTexture(const TriangleSetup& t, const RasterContext& ctx, const TextureSampler& tex);

template <class U, TextureSampler U::*Tex>
bool FitsAlignedTexture(const TriangleSetup& t, const RasterContext& ctx) {
    return AlignedFrame::Fits(t, ctx) && (static_cast<const U*>(ctx.uniforms)->*Tex).valid();
}
template <class U, TextureSampler U::*Tex>
void DrawAlignedTexture(const TriangleSetup& t, const RasterContext& ctx) {
    DrawAlignedTexture(t, ctx, static_cast<const U*>(ctx.uniforms)->*Tex);
}

}  // namespace Engine::Raster
