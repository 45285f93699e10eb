#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace Engine {

// The engine's built-in meshes, each a new mesh per call with normals and uvs, centred at the
// origin: "Quad" (Mesh::CreateQuad), "Cube" (1 x 1 x 1, 24 vertices so faces keep their own
// normals), "Sphere" (radius 0.5, 24 segments by 16 rings), "Capsule" (radius 0.5, 2 tall
// along y). Front faces wind clockwise as seen from outside, as every engine mesh.
class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    // The mesh of that name, or null for another name.
    static std::shared_ptr<Mesh> Named(std::string_view name);
};

}  // namespace Engine
