#pragma once

namespace Engine {

// Registers the physics components ("Engine::Rigidbody", "Engine::BoxCollider",
// "Engine::SphereCollider", "Engine::CapsuleCollider", "Engine::MeshCollider").
void RegisterPhysicsComponents();

}  // namespace Engine
