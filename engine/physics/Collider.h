#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;

// Base of the physics shapes. A collider on an object with a Rigidbody moves with that body
// (all enabled colliders of the object make up its shape); without one it is static and
// follows its transform when moved. A trigger takes part in no collision response and
// reports OnTriggerEnter / OnTriggerExit instead (see PhysicsListener).
//
// Only enabled colliders of active objects are in the physics world. A collider whose shape
// is impossible (a negative size, a mesh without triangles) logs one error naming the object
// and stays out of the world until a setter or Refresh gives it a valid shape.
// Main thread only.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool trigger);

    // The collider's box in world space; a zero-size box at the object's position while the
    // collider is not in the physics world.
    Bounds bounds() const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world now.
    bool inWorld() const;
    // Between OnEnable and OnDisable: the physics world builds its shape.
    bool simulated() const { return simulated_; }

    // Rebuilds the collider's shape after its size fields were written directly.
    void Refresh();

    // The shape in local space scaled by `scale`, or null with `error` set (what is wrong,
    // without the object's name). Used by the physics world.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                          std::string& error) const = 0;
    // The shape's offset from the object's origin in local (unscaled) space.
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }

protected:
    template <class T>
    static void DeclareColliderFields(FieldList<T>& f) {
        f.Field("isTrigger", &T::isTrigger_);
    }

    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger_ = false;

private:
    bool simulated_ = false;
};

}  // namespace Engine
