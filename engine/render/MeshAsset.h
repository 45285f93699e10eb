#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FileError.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Mesh files: Resources/<path>.json ("Meshes/HandRig" names Resources/Meshes/HandRig.json),
// one array entry a line so that a changed mesh reads as a small diff:
//   { "name": "HandRig",
//     "vertices": [[x, y, z], ...],
//     "normals": [[x, y, z], ...],             optional, one per vertex
//     "uv": [[u, v], ...],                      optional, one per vertex
//     "subMeshes": [{"topology": "Triangles", "indices": [0, 1, 2, ...]}],
//     "boneWeights": [[i0, i1, i2, i3, w0, w1, w2, w3], ...],   optional, one per vertex
//     "bindposes": [[m00, m01, m02, m03, m10, ..., m33], ...] } optional, rows in order
// Topologies: "Triangles", "Quads", "Lines", "LineStrip", "Points". Checked whole before a
// mesh is made: counts that differ from the vertex count, indices past the vertices or not
// fitting the topology, bone indices past the bind poses, negative or non-finite weights and
// numbers are refused, naming the field. At most 1 << 20 vertices. Main thread only.
class MeshAsset {
public:
    static constexpr std::size_t kMaxVertices = std::size_t{1} << 20;

    // The mesh of the resource, shared while someone holds it (a second load of the path then
    // answers the same mesh); null with a logged error ("Mesh 'Meshes/X' couldn't be loaded:
    // ...") for a missing or bad file.
    static std::shared_ptr<Mesh> Load(std::string_view resourcePath);
    // A mesh from a file's text; null with `error` set when it is refused.
    static std::shared_ptr<Mesh> FromJson(std::string_view text, const std::string& source,
                                          FileError& error);
    // The file text of a mesh (what FromJson reads back to the same values): floats in their
    // shortest exact form, so equal meshes give equal bytes.
    static std::string ToJson(const Mesh& mesh);
};

}  // namespace Engine
