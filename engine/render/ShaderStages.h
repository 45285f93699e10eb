#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// What a vertex stage reads of one mesh vertex. Missing mesh channels read as zero normal,
// zero uv and white colour.
struct VertexInput {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

// The matrices of one draw (column vectors, the engine's conventions).
struct DrawMatrices {
    Matrix4x4 model;       // object to world
    Matrix4x4 view;        // world to camera (camera looks down -Z)
    Matrix4x4 projection;  // camera to clip
    Matrix4x4 mvp;         // projection * view * model
};

// What a vertex stage writes: the clip-space position and the values interpolated across the
// primitive (perspective-correct): uv, colour and four free floats (`extra`).
struct Varyings {
    Vector4 position;
    Vector2 uv;
    Color color;
    Vector4 extra;
};

// What a fragment stage receives for one pixel.
struct FragmentInput {
    Vector2 uv;
    Color color;
    Vector4 extra;
    Vector2 pixel;  // pixel centre in target pixels, origin bottom-left
    float depth;    // 0 at the near plane, 1 at the far plane
};

// The vertex stage that most shaders use: clip position = mvp * position, uv and colour
// passed on, world-space normal in extra.xyz.
inline void StandardVertex(const VertexInput& in, const DrawMatrices& m, Varyings& out) {
    out.position = m.mvp * Vector4(in.position, 1.0f);
    out.uv = in.uv;
    out.color = in.color;
    Vector3 n = m.model.MultiplyVector(in.normal);
    out.extra = Vector4(n, 0.0f);
}

}  // namespace Engine
