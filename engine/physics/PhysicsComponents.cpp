/*
 * Binds the five physics component types to string keys in the component registry; the keys are
 * literals, so renaming a C++ class does not change the key it is registered under.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Engine::Rigidbody");
    ComponentRegistry::Register<BoxCollider>("Engine::BoxCollider");
    ComponentRegistry::Register<SphereCollider>("Engine::SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("Engine::CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("Engine::MeshCollider");
}

}  // namespace Engine
