#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws the mesh of the object's MeshFilter with the object's transform: sub-mesh i with
// material i (sub-meshes without a material are not drawn; extra materials are ignored).
class MeshRenderer : public Renderer {
public:
    static void DeclareFields(FieldList<MeshRenderer>& f) {
        f.Field("materials", &MeshRenderer::sharedMaterials);
    }

    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;
};

}  // namespace Engine
