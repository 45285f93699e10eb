#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along one local axis (`direction`: 0 X, 1 Y, 2 Z) of total `height` (end cap to
// end cap) and `radius`, centred at `center`. A height below twice the radius makes a sphere.
// The height is scaled by the scale along the axis, the radius by the larger of the other two.
class CapsuleCollider : public Collider {
public:
    static void DeclareFields(FieldList<CapsuleCollider>& f) {
        DeclareColliderFields(f);
        f.Field("center", &CapsuleCollider::center_)
            .Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_);
    }

    Vector3 center() const { return center_; }
    void center(const Vector3& c);
    float radius() const { return radius_; }
    void radius(float r);
    float height() const { return height_; }
    void height(float h);
    int direction() const { return direction_; }
    void direction(int axis);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  std::string& error) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
