/*
 * Assembles ready-made objects: one name, derived from the type, serves as both object name and
 * key of the built-in mesh. The mesh goes to the filter, a shared material to the renderer, and a
 * collider with default dimensions is added to match the shape.
 */
#include "engine/primitives/Primitives.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

// One material shared by every primitive, as the engine's default material is.
std::shared_ptr<Material> DefaultMaterial() {
    // Holds no ownership: the material lives as long as some renderer or other owner keeps it, and
    // the next call after that makes a new one.
    static std::weak_ptr<Material> shared;
    if (auto m = shared.lock()) return m;
    auto m = std::make_shared<Material>(Shader::Find("Kvar/PointCloud"));
    m->name("Default-Material");
    m->SetShaderPassEnabled("Always", false);  // the lit pass only
    shared = m;
    return m;
}

const char* NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Cube";
}

}  // namespace

GameObject* CreatePrimitive(PrimitiveType type) {
    const char* name = NameOf(type);
    auto* o = GameObject::Create(name);
    auto mesh = PrimitiveMeshes::Named(name);
    o->AddComponent<MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<MeshRenderer>()->sharedMaterials = {DefaultMaterial()};
    switch (type) {
        case PrimitiveType::Sphere:
            o->AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Capsule:
            o->AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Cube:
            o->AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Quad:
            // The collider gets the very mesh that is drawn, so both share one copy. The other
            // shapes need no mesh and rely on their colliders' defaults.
            o->AddComponent<MeshCollider>()->sharedMesh(mesh);
            break;
    }
    return o;
}

}  // namespace Engine
