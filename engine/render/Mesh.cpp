/*
 * Stores vertex arrays and per-sub-mesh index lists, and derives bounds and normals from them.
 * Indices are checked against the vertex count and index format of the moment, so callers set the
 * vertices, the format and the sub-mesh count before the indices. Reads of a sub-mesh that doesn't
 * exist give an empty list or Triangles instead of failing. Setting vertices refreshes the bounds,
 * but normals change only when set, recalculated or cleared.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Console.h"

namespace Engine {
namespace {

// The index count must be a multiple of this. A line strip has no fixed group size, so it counts
// as 1 and any length passes.
int IndicesPerPrimitive(MeshTopology t) {
    switch (t) {
        case MeshTopology::Triangles: return 3;
        case MeshTopology::Quads: return 4;
        case MeshTopology::Lines: return 2;
        case MeshTopology::LineStrip:
        case MeshTopology::Points: return 1;
    }
    return 1;
}

// One static empty list, so that indexData can return a reference even for a sub-mesh out of
// range.
const std::vector<std::uint32_t>& NoIndices() {
    static const std::vector<std::uint32_t> none;
    return none;
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> v) {
    vertices_.assign(v.begin(), v.end());
    RecalculateBounds();
}

void Mesh::SetNormals(std::span<const Vector3> n) { normals_.assign(n.begin(), n.end()); }

// Other channels are ignored without a message.
void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    if (channel != 0) return;
    uv_.assign(uvs.begin(), uvs.end());
}

void Mesh::SetColors(std::span<const Color> c) { colors_.assign(c.begin(), c.end()); }

// Scans every sub-mesh before changing anything, so a refusal leaves the old format in place.
// Widening to 32 bits needs no scan.
void Mesh::indexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        for (const auto& s : subMeshes_) {
            for (std::uint32_t i : s.indices) {
                if (i > 0xFFFF) {
                    Console::LogError("Mesh.indexFormat: mesh '" + name_ +
                                      "' holds index " + std::to_string(i) +
                                      ", which 16-bit indices cannot hold");
                    return;
                }
            }
        }
    }
    indexFormat_ = format;
}

void Mesh::subMeshCount(int count) {
    // A mesh keeps at least one sub-mesh, so a count of 0 or less becomes 1.
    if (count < 1) count = 1;
    subMeshes_.resize(static_cast<std::size_t>(count));
}

// All checks come before the first write, so a false return leaves the sub-mesh as it was. For
// example, 7 indices as Triangles fail because 7 % 3 = 1.
bool Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, int submesh,
                      bool calculateBounds) {
    const std::string where = "Mesh.SetIndices (mesh '" + name_ + "'): ";
    if (submesh < 0 || submesh >= subMeshCount()) {
        Console::LogError(where + "sub-mesh " + std::to_string(submesh) + " out of range (" +
                          std::to_string(subMeshCount()) + " sub-meshes)");
        return false;
    }
    if (indices.size() % IndicesPerPrimitive(topology) != 0) {
        Console::LogError(where + std::to_string(indices.size()) +
                          " indices do not make whole primitives");
        return false;
    }
    // long long, because 0xFFFFFFFF doesn't fit a 32-bit int. With 70000 vertices, index 65536
    // passes the vertex check but fails here under 16 bits.
    const long long limit = indexFormat_ == IndexFormat::UInt16 ? 0xFFFF : 0xFFFFFFFFll;
    for (int i : indices) {
        if (i < 0 || i >= vertexCount() || i > limit) {
            Console::LogError(where + "index " + std::to_string(i) + " out of bounds (" +
                              std::to_string(vertexCount()) + " vertices, " +
                              (indexFormat_ == IndexFormat::UInt16 ? "16" : "32") +
                              "-bit indices)");
            return false;
        }
    }
    SubMesh& s = subMeshes_[static_cast<std::size_t>(submesh)];
    s.topology = topology;
    s.indices.assign(indices.begin(), indices.end());
    if (calculateBounds) RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles, int submesh) {
    return SetIndices(triangles, MeshTopology::Triangles, submesh);
}

// Returns the indices of sub-mesh 0 as stored, whatever its topology.
std::vector<int> Mesh::triangles() const { return GetIndices(0); }

std::vector<int> Mesh::GetIndices(int submesh) const {
    const auto& d = indexData(submesh);
    return {d.begin(), d.end()};
}

// No copy: the reference follows later SetIndices calls and dangles once the sub-mesh is dropped.
// GetIndices gives an independent copy.
const std::vector<std::uint32_t>& Mesh::indexData(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return NoIndices();
    return subMeshes_[static_cast<std::size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
    return subMeshes_[static_cast<std::size_t>(submesh)].topology;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box unless the
    // mesh reaches it. Vertices that no index uses count too.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Sums the face normals at each shared vertex and then normalises. The cross product's length is
// twice the triangle's area, which is what makes large faces weigh more. Other topologies add
// nothing, and any normals set before are replaced.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            std::uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // Vertices may have shrunk since the indices were set; such a triangle is skipped to
            // stay inside the arrays.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Clockwise faces are front faces, so the normal is (b - a) x (c - a).
            Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f, n[b] += f, n[c] += f;
        }
    }
    for (auto& v : n) v = v.normalized();
    normals_ = std::move(n);
}

// Leaves one empty triangle sub-mesh, and keeps the name and the index format: a mesh set to
// UInt32 stays so.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    subMeshes_.assign(1, SubMesh{});
    bounds_ = Bounds();
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto m = std::make_shared<Mesh>();
    m->name("Quad");
    const Vector3 v[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const Vector3 n[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Clockwise seen from -Z. For 0, 3, 1 the edges are (1, 1, 0) and (1, 0, 0), whose cross
    // product is (0, 0, -1), the same as the normals above.
    const int tris[] = {0, 3, 1, 3, 0, 2};
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(0, uv);
    m->SetIndices(tris, MeshTopology::Triangles, 0);
    return m;
}

}  // namespace Engine
