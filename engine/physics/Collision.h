#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, in world space. `normal` points from the other
// collider towards this one; `separation` is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter / OnCollisionExit hand over, seen from the receiving object: the
// other collider, its object and body (null for a static collider), the contacts, the
// velocity of the other body relative to this one and the impulse of the step. Valid for the
// duration of the call only.
class Collision {
public:
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

// The nearest hit of a ray (Physics::Raycast).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace Engine
