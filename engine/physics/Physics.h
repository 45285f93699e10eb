#pragma once

#include <limits>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace Engine {

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore = 1, Collide = 2 };

// The physics world's settings and queries. The world steps itself in every fixed step of the
// player (Time::fixedDeltaTime) once any collider exists. Main thread only.
class Physics {
public:
    // The world's gravity in m/s², (0, -9.81, 0) until set. It pulls every body that uses
    // gravity, from the next step on, and wakes sleeping bodies.
    static Vector3 gravity();
    static void gravity(const Vector3& g);

    // The nearest collider along the ray from `origin` in `direction` (need not be unit
    // length) within `maxDistance` metres. False (hit untouched) when nothing is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // One step of `seconds` now, outside the player's fixed steps (tools and tests).
    static void Simulate(float seconds);
    // Pushes transforms moved by hand into the world now (queries and steps do it anyway).
    static void SyncTransforms();
};

}  // namespace Engine
