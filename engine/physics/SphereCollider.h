#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere of `radius` centred at `center`; the radius is scaled by the largest of the
// object's scale components.
class SphereCollider : public Collider {
public:
    static void DeclareFields(FieldList<SphereCollider>& f) {
        DeclareColliderFields(f);
        f.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
    }

    Vector3 center() const { return center_; }
    void center(const Vector3& c);
    float radius() const { return radius_; }
    void radius(float r);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  std::string& error) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace Engine
