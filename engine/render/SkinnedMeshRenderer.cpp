/*
 * Poses a mesh on the CPU by blending bone matrices per vertex, then draws it, measures it or
 * copies it out. The three public methods run the same skinning step and differ in the space they
 * ask for: the root's for drawing, world for bounds, this object's for baking. Each run overwrites
 * the one cached mesh, so its vertices are valid only for the latest space.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

Matrix4x4 Weighted(const std::vector<Matrix4x4>& bones, const Matrix4x4& unbound,
                   const BoneWeight& w) {
    const int index[] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[] = {w.weight0, w.weight1, w.weight2, w.weight3};
    float total = 0;
    // Negative weights count as zero, here and in the blend below. Weights 1 and 3 total 4, so
    // their bones get 0.25 and 0.75.
    for (float x : weight) total += x > 0 ? x : 0;
    if (!(total > 0)) return unbound;
    Matrix4x4 m = Matrix4x4::zero();
    for (int k = 0; k < 4; ++k) {
        if (!(weight[k] > 0)) continue;
        const Matrix4x4& b = index[k] >= 0 && index[k] < static_cast<int>(bones.size())
                                 ? bones[static_cast<std::size_t>(index[k])]
                                 : unbound;
        const float s = weight[k] / total;
        for (int i = 0; i < 16; ++i) m[i] += b[i] * s;
    }
    return m;
}

}  // namespace

const Transform& SkinnedMeshRenderer::Root() const {
    const Transform* root = rootBone.get();
    return root ? *root : transform();
}

void SkinnedMeshRenderer::Skin(const Matrix4x4& space) const {
    const Mesh& mesh = *sharedMesh;
    // A copy of the mesh's other data (indices, uvs, colours) once per mesh given.
    if (skinnedFrom_.lock() != sharedMesh) {
        skinned_ = mesh;
        // Held weakly, so the cache doesn't keep the source mesh alive; once that mesh is gone,
        // lock() gives null and a new mesh is copied afresh.
        skinnedFrom_ = sharedMesh;
    }
    const Matrix4x4 toSpace = space.inverse();
    // From the mesh's bind space into `space`: where a vertex without bones stays.
    const Matrix4x4 unbound = toSpace * transform().localToWorldMatrix();
    const auto& poses = mesh.bindposes();
    boneMatrices_.resize(poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        // Read from right to left: the bind pose takes a vertex from mesh space to bone space, the
        // bone takes it to world, and toSpace brings it into the target space.
        boneMatrices_[i] = bone ? toSpace * bone->localToWorldMatrix() * poses[i] : unbound;
    }
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& weights = mesh.boneWeights();
    std::vector<Vector3> v(vertices.size()), n(normals.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Matrix4x4 m = i < weights.size() ? Weighted(boneMatrices_, unbound, weights[i]) : unbound;
        v[i] = m.MultiplyPoint3x4(vertices[i]);
        // Blending rotations or scaled bones changes a normal's length, hence the normalisation.
        if (i < normals.size()) n[i] = m.MultiplyVector(normals[i]).normalized();
    }
    skinned_.SetVertices(v);
    skinned_.SetNormals(n);
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh || sharedMesh->vertexCount() == 0) return Bounds(transform().position(), Vector3::zero());
    // With identity as the space the vertices come out in world coordinates, so the mesh's bounds
    // are world bounds.
    Skin(Matrix4x4::identity());
    return skinned_.bounds();
}

void SkinnedMeshRenderer::Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) {
    if (!sharedMesh) return;
    const Matrix4x4 space = Root().localToWorldMatrix();
    Skin(space);
    const DrawMatrices m = Rasterizer::Matrices(space, view, projection);
    const MaterialPropertyBlock& block = GetPropertyBlock();
    // A sub-mesh without a matching material is not drawn, and surplus materials are ignored.
    const int count = std::min(skinned_.subMeshCount(), static_cast<int>(sharedMaterials.size()));
    for (int i = 0; i < count; ++i) {
        if (!sharedMaterials[i]) continue;
        raster.DrawMesh(skinned_, i, m, *sharedMaterials[i], block.isEmpty() ? nullptr : &block);
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!sharedMesh) {
        out.Clear();
        return;
    }
    Skin(transform().localToWorldMatrix());
    out = skinned_;
}

}  // namespace Engine
