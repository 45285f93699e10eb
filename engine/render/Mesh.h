#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/BoneWeight.h"
#include "engine/render/Bounds.h"

namespace Engine {

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

// Vertex data (positions, normals, uvs, colours) and sub-meshes, each an index list with its
// topology. Main thread only; shared through std::shared_ptr.
//
// Index lists are checked when set: negative indices, indices past the vertex count, indices
// above 65535 under the 16-bit format, or a count that does not fit the topology are logged
// and the call changes nothing. Vertices may shrink later below what an index list uses; the
// renderer then skips the primitives that reach past the vertices until new indices come.
// Normal, uv and colour arrays shorter than the vertices read as zero, zero and white.
class Mesh {
public:
    Mesh() = default;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::span<const Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(int channel, std::span<const Vector2> uvs);  // channel 0 only is drawn
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::span<const Color> colors);

    // Skinning (SkinnedMeshRenderer): one weight record per vertex, and per bone the bind
    // pose, the matrix from the mesh's space to the bone's at the time the mesh was bound.
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void boneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void bindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }

    IndexFormat indexFormat() const { return indexFormat_; }
    // Switching to 16 bits while an index list holds a larger index is logged and refused.
    void indexFormat(IndexFormat format);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty triangle lists or drops the last sub-meshes.
    void subMeshCount(int count);
    bool SetIndices(std::span<const int> indices, MeshTopology topology, int submesh = 0,
                    bool calculateBounds = true);
    // Sub-mesh 0 as triangles (the engine's `triangles`).
    bool SetTriangles(std::span<const int> triangles, int submesh = 0);
    std::vector<int> triangles() const;
    std::vector<int> GetIndices(int submesh) const;
    const std::vector<std::uint32_t>& indexData(int submesh) const;
    MeshTopology GetTopology(int submesh) const;

    const Bounds& bounds() const { return bounds_; }
    void bounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Per-vertex normals from the triangle faces (area-weighted).
    void RecalculateNormals();
    void Clear();
    // Dynamic meshes need nothing different here.
    void MarkDynamic() {}

    // The engine's built-in quad: 1 x 1 in the XY plane, centred at the origin, facing -Z (seen
    // by a camera looking along +Z), uv (0, 0) at the bottom-left corner. A new mesh per call.
    static std::shared_ptr<Mesh> CreateQuad();

private:
    struct SubMesh {
        MeshTopology topology = MeshTopology::Triangles;
        std::vector<std::uint32_t> indices;
    };

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    std::vector<SubMesh> subMeshes_{SubMesh{}};
    Bounds bounds_;
};

}  // namespace Engine
