#pragma once

#include <memory>
#include <string>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"

namespace Engine::Testing {

// A small render target with a rasteriser, for tests that check pixels. Ortho draws map
// x in [0, width] and y in [0, height] onto the target, so mesh coordinates are pixels.
class PixelTarget {
public:
    PixelTarget(int width, int height) : rt(width, height, 24) {
        raster.SetTarget(rt.Target());
        raster.Clear(true, true, Color::clear());
    }

    // The camera looks along +Z, as the engine's cameras do: larger z is farther away.
    Matrix4x4 Ortho() const {
        return Matrix4x4::Ortho(0, static_cast<float>(rt.width()), 0,
                                static_cast<float>(rt.height()), -10, 10);
    }

    void DrawOrtho(const Mesh& mesh, const Material& material,
                   const Matrix4x4& model = Matrix4x4::identity(),
                   const MaterialPropertyBlock* overrides = nullptr) {
        raster.DrawMesh(mesh, -1, Rasterizer::Matrices(model, Matrix4x4::Scale({1, 1, -1}), Ortho()),
                        material, overrides);
    }

    // A camera at the origin looking along +Z (the engine's world), vertical fov in degrees.
    void DrawPerspective(const Mesh& mesh, const Material& material, float fov,
                         const Matrix4x4& model = Matrix4x4::identity()) {
        Matrix4x4 view = Matrix4x4::Scale({1, 1, -1});
        Matrix4x4 proj = Matrix4x4::Perspective(
            fov, static_cast<float>(rt.width()) / static_cast<float>(rt.height()), 0.1f, 100.0f);
        raster.DrawMesh(mesh, -1, Rasterizer::Matrices(model, view, proj), material);
    }

    Color32 At(int x, int y) const { return rt.GetPixel32(x, y); }

    // A rectangle from (x0, y0) to (x1, y1) at depth z, uv 0..1, wound as the engine's quad.
    static std::shared_ptr<Mesh> RectMesh(float x0, float y0, float x1, float y1, float z = 0) {
        auto m = Mesh::CreateQuad();
        const Vector3 v[] = {{x0, y0, z}, {x1, y0, z}, {x0, y1, z}, {x1, y1, z}};
        m->SetVertices(v);
        return m;
    }

    static std::string Text(const Color32& c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " +
               std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
    }

    RenderTexture rt;
    Rasterizer raster;
};

}  // namespace Engine::Testing
