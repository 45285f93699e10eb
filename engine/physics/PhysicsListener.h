#pragma once

#include <functional>

namespace Engine {

class Collider;
class Collision;
class GameObject;

// The physics messages a component receives when it derives from this interface besides
// Component: the physics layer finds the listeners on the objects of the two colliders of a
// contact (and on the object of a particle system whose particles hit something). They run on
// the main thread inside the fixed step, after the bodies have moved; an exception is logged
// and the other listeners still run. A listener may destroy objects: a collider destroyed
// before its message is due gets none.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;

    // A trigger collider and another collider began / stopped touching. At least one of the
    // two carries a rigid body (kinematic ones count).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // Two solid colliders began / stopped touching; at least one has a non-kinematic body.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    // A particle of this object's particle system (or one hitting this object's collider)
    // collided; `other` is the object on the other side.
    virtual void OnParticleCollision(GameObject& other) { (void)other; }

    // Calls `call` on every enabled listener of `object`, in component order; an exception is
    // logged as "Exception in <what> of <Type> on \"<name>\": ..." and the rest still run.
    // Listeners destroyed by an earlier one are skipped.
    static void Send(GameObject& object, const char* what,
                     const std::function<void(PhysicsListener&)>& call);
};

}  // namespace Engine
