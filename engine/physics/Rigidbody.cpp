/*
 * Passes the component's settings and calls on to the Bullet body that PhysicsWorld keeps for it.
 * The body is looked up on each use and not cached, because it may be missing or replaced by a
 * rebuild. Settings are stored in the component first, so they hold without a body too; mass and
 * the kinematic switch then rebuild the body, while damping and gravity are applied in place.
 * Without a body, velocities read as zero, poses come from the transform, and pushes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

btRigidBody* Rigidbody::body() const { return detail::PhysicsWorld::Get().BodyOf(*this); }

void Rigidbody::mass(float kilograms) {
    // Written as a negated comparison so that NaN is refused too; the second test refuses
    // infinity. The old mass stays in force.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Console::LogError("Rigidbody.mass on \"" + gameObject().name() +
                          "\" must be above zero; got " + std::to_string(kilograms));
        return;
    }
    mass_ = kilograms;
    // The new mass is stored before the rebuild. While disabled nothing is rebuilt, since OnEnable
    // does so later.
    if (simulated_) detail::PhysicsWorld::Get().Rebuild(gameObject());
}

void Rigidbody::drag(float value) {
    drag_ = std::clamp(value, 0.0f, 1.0f);
    // Bullet sets both dampings in one call, so the stored angular value is passed along to keep
    // it unchanged.
    if (auto* b = body()) b->setDamping(drag_, angularDrag_);
}

void Rigidbody::angularDrag(float value) {
    angularDrag_ = std::clamp(value, 0.0f, 1.0f);
    if (auto* b = body()) b->setDamping(drag_, angularDrag_);
}

void Rigidbody::useGravity(bool on) {
    useGravity_ = on;
    detail::PhysicsWorld::Get().ApplyGravity(*this);
}

void Rigidbody::isKinematic(bool on) {
    // Setting the same value again skips the rebuild.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (simulated_) detail::PhysicsWorld::Get().Rebuild(gameObject());
}

Vector3 Rigidbody::velocity() const {
    auto* b = body();
    return b ? FromBt(b->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::velocity(const Vector3& v) {
    if (auto* b = body()) {
        b->setLinearVelocity(Bt(v));
        // Bullet does not move a sleeping body, so a new velocity would have no effect without
        // waking it.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    auto* b = body();
    return b ? FromBt(b->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::angularVelocity(const Vector3& w) {
    if (auto* b = body()) {
        b->setAngularVelocity(Bt(w));
        b->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    auto* b = body();
    return b ? FromBt(b->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    auto* b = body();
    if (!b) return transform().rotation();
    const btQuaternion q = b->getWorldTransform().getRotation();
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

// Writes the transform only; position() reads the Bullet body and shows the move once a step has
// taken it over.
void Rigidbody::MovePosition(const Vector3& p) { transform().position(p); }

void Rigidbody::MoveRotation(const Quaternion& q) { transform().rotation(q); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    auto* b = body();
    // Kinematic bodies follow their transform, so forces are dropped before they could wake the
    // body.
    if (!b || isKinematic_) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass again, which cancels out: 3 m/s² on 2 kg is
            // passed as 6 N.
            b->applyCentralForce(Bt(force * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so mass plays no part: an impulse of 6 N·s on 2 kg
            // adds 3 m/s, this mode adds the full 6.
            b->setLinearVelocity(b->getLinearVelocity() + Bt(force));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    auto* b = body();
    if (!b || isKinematic_) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(Bt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration. Bullet keeps the inverse inertia in
            // world axes, so inverting it gives the inertia needed here.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * Bt(torque));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(Bt(torque));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + Bt(torque));
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    auto* b = body();
    // False without a body, so false does not prove that the body is being simulated.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (auto* b = body()) b->activate(true);
}

void Rigidbody::Sleep() {
    if (auto* b = body()) {
        // Velocities are cleared first; otherwise the body would resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::OnEnable() {
    // The flag changes before the rebuild, so whatever the rebuild reads from this component is
    // already current.
    simulated_ = true;
    detail::PhysicsWorld::Get().Rebuild(gameObject());
}

void Rigidbody::OnDisable() {
    simulated_ = false;
    detail::PhysicsWorld::Get().Rebuild(gameObject());
}

}  // namespace Engine
