#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>

#include "engine/render/BindContext.h"
#include "engine/render/RasterKernels.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderStages.h"

namespace Engine {

// One pass of a shader: its tag (the name Material::SetShaderPassEnabled switches, e.g.
// "ForwardBase" or "Always"), its fixed-function state and its stages, type-erased. Build one
// with MakeShaderPass; every enabled pass of a material's shader draws, in order.
struct ShaderPass {
    static constexpr std::size_t kMaxUniformBytes = 1024;

    using BindFn = void (*)(void* uniforms, const BindContext&);
    using VertexFn = void (*)(const VertexInput&, const DrawMatrices&, const void* uniforms,
                              Varyings&);
    using TriangleFn = void (*)(const Raster::TriangleSetup&, const Raster::RasterContext&);
    using FragmentsFn = void (*)(const Raster::RasterFragment*, std::size_t,
                                 const Raster::RasterContext&);
    using RectsFn = void (*)(const Raster::RasterRect*, std::size_t, const Raster::RasterContext&);
    // The fixed-function state of one draw from the pass's own and the material's values
    // (blend factors, depth write); null keeps `state`.
    using StateFn = RenderState (*)(const RenderState& state, const BindContext&);
    using FitsFn = bool (*)(const Raster::TriangleSetup&, const Raster::RasterContext&);

    std::string name;
    RenderState state;
    BindFn bind = nullptr;
    VertexFn vertex = nullptr;
    TriangleFn triangle = nullptr;
    FragmentsFn fragments = nullptr;
    RectsFn rects = nullptr;
    StateFn stateFor = nullptr;
    // The pass's row kernel for screen-aligned triangles (AlignedKernels.h), or null: when
    // alignedFits accepts a triangle, alignedTriangle draws its rows with the pixels that
    // `triangle` would give them.
    FitsFn alignedFits = nullptr;
    TriangleFn alignedTriangle = nullptr;
};

// The stages of a pass over its uniform block U (a plain struct the bind step fills once per
// draw, at most kMaxUniformBytes):
//   Bind(U&, const BindContext&)                  reads material and global values
//   Vert(const VertexInput&, const DrawMatrices&, const U&, Varyings&)   per vertex
//   Frag(const FragmentInput&, const U&, Color& out) -> bool             per pixel; false
//                                                                         discards the pixel
template <class U>
using BindFunction = void (*)(U&, const BindContext&);
template <class U>
using VertexFunction = void (*)(const VertexInput&, const DrawMatrices&, const U&, Varyings&);
template <class U>
using FragmentFunction = bool (*)(const FragmentInput&, const U&, Color&);

template <class U>
void StandardVertexFor(const VertexInput& in, const DrawMatrices& m, const U&, Varyings& out) {
    StandardVertex(in, m, out);
}

template <class U, BindFunction<U> Bind, FragmentFunction<U> Frag,
          VertexFunction<U> Vert = &StandardVertexFor<U>>
ShaderPass MakeShaderPass(std::string name, RenderState state = {}) {
    static_assert(sizeof(U) <= ShaderPass::kMaxUniformBytes, "uniform block too large");
    static_assert(alignof(U) <= alignof(std::max_align_t), "uniform block over-aligned");
    static_assert(std::is_trivially_destructible_v<U>, "uniforms must be plain values");
    ShaderPass pass;
    pass.name = std::move(name);
    pass.state = state;
    pass.bind = [](void* mem, const BindContext& ctx) { Bind(*::new (mem) U{}, ctx); };
    pass.vertex = [](const VertexInput& in, const DrawMatrices& m, const void* u, Varyings& out) {
        Vert(in, m, *static_cast<const U*>(u), out);
    };
    pass.triangle = &Raster::DrawTriangle<U, Frag>;
    pass.fragments = &Raster::DrawFragments<U, Frag>;
    pass.rects = &Raster::DrawRects<U, Frag>;
    return pass;
}

}  // namespace Engine
