#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Material;
class Mesh;
class Texture;

// How scene and template files name render assets in component fields, and how copies of
// components (Instantiate) keep pointing at the same asset instance:
//   "Materials/DepthView"  a material asset, loaded (Material::Load) - a new instance per field
//   "Textures/white"       a PNG texture resource (Texture2D::LoadFromResources)
//   "Quad", "Cube", "Sphere", "Capsule"   the built-in meshes (PrimitiveMeshes)
//   "Meshes/HandRig"       a mesh file under Resources (MeshAsset), shared while in use
//   {"instance": 12}       an asset instance alive in this process (what copying writes)
//   null                   none
// Main thread only.
class AssetReferences {
public:
    static std::int64_t Remember(const std::shared_ptr<Material>& m);
    static std::int64_t Remember(const std::shared_ptr<Texture>& t);
    static std::int64_t Remember(const std::shared_ptr<Mesh>& m);
    // Null when the instance is gone or the id unknown.
    static std::shared_ptr<Material> FindMaterial(std::int64_t id);
    static std::shared_ptr<Texture> FindTexture(std::int64_t id);
    static std::shared_ptr<Mesh> FindMesh(std::int64_t id);
};

}  // namespace Engine
