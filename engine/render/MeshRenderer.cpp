/*
 * Turns the mesh of the object's MeshFilter into a world-space box and into draws, one per
 * sub-mesh with a material. Without a filter or mesh the box is a point at the object's position
 * and nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace Engine {

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Bounds(transform().position(), Vector3::zero());
    const Bounds local = filter->sharedMesh->bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    // A start at zero would stretch the box to the world origin.
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    const Vector3 lo = local.min(), hi = local.max();
    // The bits of i pick the corner: i = 5 gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4(
            {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return world;
}

void MeshRenderer::Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    const Mesh& mesh = *filter->sharedMesh;
    const DrawMatrices m = Rasterizer::Matrices(transform().localToWorldMatrix(), view, projection);
    const MaterialPropertyBlock& block = GetPropertyBlock();
    const int count = std::min(mesh.subMeshCount(), static_cast<int>(sharedMaterials.size()));
    for (int i = 0; i < count; ++i) {
        // An empty slot skips its own sub-mesh; later ones keep their index pairing.
        if (!sharedMaterials[i]) continue;
        raster.DrawMesh(mesh, i, m, *sharedMaterials[i], block.isEmpty() ? nullptr : &block);
    }
}

}  // namespace Engine
