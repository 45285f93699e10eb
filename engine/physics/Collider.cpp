/*
 * Ties a collider's state to the physics world: enabling, disabling and changed settings rebuild
 * the whole object's entry, and queries are answered from that world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Collider::isTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider::Refresh() {
    if (simulated_) detail::PhysicsWorld::Get().Rebuild(gameObject());
}

Bounds Collider::bounds() const {
    Bounds b;
    if (detail::PhysicsWorld::Get().BoundsOf(*this, b)) return b;
    return Bounds(transform().position(), Vector3::zero());
}

Rigidbody* Collider::attachedRigidbody() const {
    // Looks on this object alone, not its parents, and passes over bodies that are not simulated.
    for (auto* body : GetComponents<Rigidbody>())
        if (body->simulated()) return body;
    return nullptr;
}

bool Collider::inWorld() const { return detail::PhysicsWorld::Get().Contains(*this); }

void Collider::OnEnable() {
    // Set before the rebuild, which is to count this collider in.
    simulated_ = true;
    detail::PhysicsWorld::Get().Rebuild(gameObject());
}

void Collider::OnDisable() {
    simulated_ = false;
    detail::PhysicsWorld::Get().Rebuild(gameObject());
}

}  // namespace Engine
