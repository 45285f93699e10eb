/*
 * Static front to the one physics world: gravity and the step length are checked here, with bad
 * values logged and dropped, before PhysicsWorld::Get() does the work and creates the world if
 * need be.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vector3 Physics::gravity() { return detail::PhysicsWorld::Get().gravity(); }

void Physics::gravity(const Vector3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Console::LogError("Physics.gravity must be finite; the old value stays.");
        return;
    }
    detail::PhysicsWorld::Get().gravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, QueryTriggerInteraction triggers) {
    return detail::PhysicsWorld::Get().Raycast(origin, direction, maxDistance,
                                               triggers == QueryTriggerInteraction::Collide, hit);
}

void Physics::Simulate(float seconds) {
    // Negated so that NaN, which fails every comparison, is refused along with zero and negative
    // steps.
    if (!(seconds > 0.0f)) {
        Console::LogError("Physics.Simulate needs a step above zero seconds.");
        return;
    }
    detail::PhysicsWorld::Get().Step(seconds);
}

void Physics::SyncTransforms() { detail::PhysicsWorld::Get().SyncTransforms(); }

}  // namespace Engine
