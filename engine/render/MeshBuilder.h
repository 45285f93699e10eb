#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Vertex lists that a renderer fills anew each frame (billboards, strips, text blocks) and
// hands to its mesh in one go; the lists keep their memory between frames.
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        colors.clear();
        uvs.clear();
        indices.clear();
    }

    // A quad of one colour with uv (0, 0) at `bottomLeft` and (1, 1) at `topRight`, wound as
    // the engine's front faces for a viewer who sees the corners so.
    void AddQuad(const Vector3& bottomLeft, const Vector3& bottomRight, const Vector3& topLeft,
                 const Vector3& topRight, const Color& color) {
        const int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {bottomLeft, bottomRight, topLeft, topRight});
        colors.insert(colors.end(), {color, color, color, color});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        indices.insert(indices.end(), {b, b + 3, b + 1, b + 3, b, b + 2});
    }

    // Replaces the mesh's vertices, colours, uvs and sub-mesh 0 (triangles, 32-bit indices).
    void Apply(Mesh& mesh, bool calculateBounds = true) const {
        mesh.indexFormat(IndexFormat::UInt32);
        mesh.SetVertices(vertices);
        mesh.SetColors(colors);
        mesh.SetUVs(0, uvs);
        mesh.SetIndices(indices, MeshTopology::Triangles, 0, calculateBounds);
    }
};

}  // namespace Engine
