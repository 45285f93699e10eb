#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws the live particles of the ParticleSystem on the same object as billboards: squares
// of the particle's size (world units) facing the camera, turned by the particle's roll
// (rotation3D.z), tinted by its colour (as vertex colours, so a vertex-colour or texture
// shader shows it), with uv (0, 0)..(1, 1). Drawn with the first material; nothing without
// one. While no particle is turned they are drawn as screen-aligned squares (the same pixels,
// a tenth of the work); mesh() then holds one vertex per particle, else four.
class ParticleSystemRenderer : public Renderer {
public:
    static void DeclareFields(FieldList<ParticleSystemRenderer>& f) {
        f.Field("materials", &ParticleSystemRenderer::sharedMaterials);
    }

    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

    // The billboard mesh of the last draw (tests, benchmarks).
    const Mesh& mesh() const { return mesh_; }

private:
    Mesh mesh_;
    MeshBuilder builder_;
    std::vector<float> sizes_;
};

}  // namespace Engine
