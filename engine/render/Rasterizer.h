#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterKernels.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderStages.h"

namespace Engine {

struct DrawOptions {
    // UI elements: no depth test or write and no culling, whatever the passes say; the
    // passes' blending stays.
    bool uiState = false;
};

// Draws meshes with their materials into a render target on the CPU: triangles with a depth
// buffer and perspective-correct interpolation (clipped at the near plane, fill rule: top-left,
// 8 sub-pixel bits), lines one pixel wide (or "_LineWidth" pixels), and points as squares of
// "_PointSize" pixels (default 1). Sizes are in screen pixels and scaled by the pixel scale.
// Pixels are addressed with the origin at the bottom-left; the centre of pixel (x, y) is at
// (x + 0.5, y + 0.5). Depth is 0 at the near plane and 1 at the far plane; fragments beyond
// the far plane are dropped.
//
// One rasteriser serves any number of targets in turn; it keeps its scratch buffers between
// draws. Not thread-safe: one per thread (the renderer uses one, on the main thread). Large
// triangles share their rows out to RasterThreadPool's workers (those of one sub-mesh in one
// go), so fragment stages must only read their inputs; the picture does not depend on the
// number of threads.
class Rasterizer {
public:
    struct Stats {
        std::uint64_t drawCalls = 0;   // enabled passes drawn
        std::uint64_t primitives = 0;  // primitives that reached the pixel stage
        std::uint64_t fragments = 0;   // pixels written
        std::uint64_t alignedTriangles = 0;  // triangles drawn by a pass's row kernel
    };

    // Draws go into `target`, clipped to `viewport` (pixels of the target; NDC -1..1 maps onto
    // it). pixelScale is the number of target pixels per screen pixel.
    void SetTarget(const RenderTarget& target, const Rect& viewport, float pixelScale = 1.0f);
    void SetTarget(const RenderTarget& target);  // the whole target, scale 1

    // Clears the viewport's colour and / or depth (to 1).
    void Clear(bool color, bool depth, const Color& clearColor);

    // Draws one sub-mesh (or all with submesh -1) with every enabled pass of the material's
    // shader. `overrides` (may be null) wins over the material's values.
    void DrawMesh(const Mesh& mesh, int submesh, const DrawMatrices& matrices,
                  const Material& material, const MaterialPropertyBlock* overrides = nullptr,
                  const DrawOptions& options = {});

    // Squares facing the camera ("sprites", particles): vertex i of `centres` (through the
    // material's vertex stage, so uv is ignored and colour passed on) is the centre of a
    // screen-aligned square of sizes[i] world units at its depth, with uv 0..1 across it and
    // the centre's colour and depth. This is what a quad spanned by the camera's right and up
    // axes covers, drawn without its two triangles. Vertices without a size are not drawn.
    void DrawSprites(const Mesh& centres, std::span<const float> sizes,
                     const DrawMatrices& matrices, const Material& material,
                     const MaterialPropertyBlock* overrides = nullptr);

    static DrawMatrices Matrices(const Matrix4x4& model, const Matrix4x4& view,
                                 const Matrix4x4& projection);

    // Whether large triangles use the worker threads (on unless switched off).
    void parallel(bool on) { parallel_ = on; }
    // Whether passes with a row kernel for screen-aligned triangles use it (on unless switched
    // off; the picture is the same either way).
    void alignedRows(bool on) { aligned_ = on; }

    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct ClipVertex {
        Vector4 pos;
        float v[Raster::kVaryingFloats];
    };
    struct ScreenVertex {
        float x, y, z, invW;
        float attr[Raster::kVaryingFloats];
    };

    template <class Draw>
    void ForEachPass(const Mesh& mesh, const DrawMatrices& matrices, const Material& material,
                     const MaterialPropertyBlock* overrides, const DrawOptions& options,
                     Draw&& draw);
    void DrawSprite(const ClipVertex& a, float size, float sx, float sy, const ShaderPass& pass,
                    const Raster::RasterContext& ctx);
    void FlushRects(const ShaderPass& pass, const Raster::RasterContext& ctx);
    void DrawSubMesh(const Mesh& mesh, int submesh, const ShaderPass& pass,
                     const Raster::RasterContext& ctx, float pointSize, float lineWidth);
    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                      const ShaderPass& pass, const Raster::RasterContext& ctx);
    void DrawSetup(const Raster::TriangleSetup& t, const ShaderPass& pass,
                   const Raster::RasterContext& ctx);
    // Draws the queued large triangles with the worker threads.
    void FlushLarge(const Raster::RasterContext& ctx);
    void DrawLine(const ClipVertex& a, const ClipVertex& b, float width, const ShaderPass& pass,
                  const Raster::RasterContext& ctx);
    void DrawPoint(const ClipVertex& a, float size, const ShaderPass& pass,
                   const Raster::RasterContext& ctx);
    void Brush(int cx, int cy, int size, const FragmentInput& in, const ShaderPass& pass,
               const Raster::RasterContext& ctx);
    void Flush(const ShaderPass& pass, const Raster::RasterContext& ctx);
    ScreenVertex ToScreen(const ClipVertex& c) const;
    bool Setup(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, CullMode cull,
               Raster::TriangleSetup& t) const;

    RenderTarget target_;
    Rect viewport_;
    int scissorX0_ = 0, scissorY0_ = 0, scissorX1_ = 0, scissorY1_ = 0;
    float pixelScale_ = 1.0f;
    bool parallel_ = true;
    bool aligned_ = true;
    std::vector<ClipVertex> clipVertices_;
    std::vector<Raster::RasterFragment> fragments_;
    std::vector<Raster::RasterRect> rects_;
    std::vector<Raster::QueuedTriangle> large_;  // large triangles of the current sub-mesh
    std::vector<int> spriteRows_;
    std::vector<std::uint32_t> spriteRowStart_, spriteOrder_;
    Stats stats_;
};

}  // namespace Engine
