#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` (local units, scaled by the object's scale) centred at `center`.
class BoxCollider : public Collider {
public:
    static void DeclareFields(FieldList<BoxCollider>& f) {
        DeclareColliderFields(f);
        f.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
    }

    Vector3 center() const { return center_; }
    void center(const Vector3& c);
    Vector3 size() const { return size_; }
    // A negative component is logged when the collider enters the world, which it then does not.
    void size(const Vector3& s);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  std::string& error) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace Engine
