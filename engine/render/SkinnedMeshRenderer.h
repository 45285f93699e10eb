#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Draws a mesh that bends with a set of bones (linear blend skinning): each vertex is moved by
// up to four bones, vertex' = sum of w_k * (bone_k's local-to-world * bindpose_k) * vertex over
// its weights (normalised to add up to 1), normals likewise through the same blended matrix.
// Bone k of the renderer pairs with bind pose k of the mesh. A vertex without weights, and a
// weight on a bone the renderer lacks (destroyed or past its list), stays where the bind put
// it relative to this object. Sub-mesh i is drawn with material i, in the space of `rootBone`
// (this object when unset), so a mirrored root turns the faces' culling over. The mesh's
// indices, uvs and colours are taken when a mesh is first drawn: assign the mesh again after
// changing those in place. Main thread only.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    static void DeclareFields(FieldList<SkinnedMeshRenderer>& f) {
        f.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
            .Field("materials", &SkinnedMeshRenderer::sharedMaterials)
            .Field("bones", &SkinnedMeshRenderer::bones)
            .Field("rootBone", &SkinnedMeshRenderer::rootBone);
    }

    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

    // The mesh as posed now, in this object's space (vertices and normals; the rest copied).
    void BakeMesh(Mesh& mesh) const;

private:
    // Skins into `skinned_` in the space whose local-to-world matrix is `space`.
    void Skin(const Matrix4x4& space) const;
    const Transform& Root() const;

    mutable Mesh skinned_;
    mutable std::weak_ptr<const Mesh> skinnedFrom_;
    mutable std::vector<Matrix4x4> boneMatrices_;
};

}  // namespace Engine
