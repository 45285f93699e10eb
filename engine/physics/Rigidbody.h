#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

class btRigidBody;

namespace Engine {

// How AddForce and AddTorque apply a vector: Force (N) and Acceleration (m/s², mass ignored)
// act over the next physics step; Impulse (N·s) and VelocityChange (m/s, mass ignored) at once.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Makes the object a moving body of the physics world, shaped by the enabled colliders on the
// same object (a body without a collider is not simulated). Each fixed step the body moves
// under gravity (when `useGravity`), the forces added since the last step and its contacts,
// and its transform follows. A kinematic body is moved by its transform only and pushes the
// others. Moving the transform of a dynamic body by hand teleports it at the next step.
// Units: metres, seconds, kilograms, radians for angular velocity. Main thread only.
class Rigidbody : public Component {
public:
    static void DeclareFields(FieldList<Rigidbody>& f) {
        f.Field("mass", &Rigidbody::mass_)
            .Field("drag", &Rigidbody::drag_)
            .Field("angularDrag", &Rigidbody::angularDrag_)
            .Field("useGravity", &Rigidbody::useGravity_)
            .Field("isKinematic", &Rigidbody::isKinematic_);
    }

    // Above zero; other values are logged and refused.
    float mass() const { return mass_; }
    void mass(float kilograms);
    // Linear and angular damping, each 0..1 of the velocity lost per second (clamped).
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    // Whether the world's gravity (Physics::gravity) pulls this body.
    bool useGravity() const { return useGravity_; }
    void useGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool on);

    // World-space velocity in m/s and angular velocity in rad/s; zero while not simulated.
    Vector3 velocity() const;
    void velocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& w);
    // The body's pose as the physics world holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves a kinematic body (or teleports a dynamic one) at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Ignored (no error) while the body is not simulated.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The Bullet body while simulated, else null (the physics world owns it).
    btRigidBody* body() const;
    // Between OnEnable and OnDisable.
    bool simulated() const { return simulated_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool simulated_ = false;
};

}  // namespace Engine
