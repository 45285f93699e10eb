/*
 * Stores the sphere's values unchecked and refreshes the collider; CreateShape then validates the
 * radius and builds the Bullet shape.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeChecks.h"

namespace Engine {

void SphereCollider::center(const Vector3& c) {
    center_ = c;
    Refresh();
}

void SphereCollider::radius(float r) {
    radius_ = r;
    Refresh();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale,
                                                              std::string& error) const {
    if (!detail::CheckLength("radius", radius_, error)) return nullptr;
    // Absolute values keep mirrored objects valid: scale (1, -3, 2) with radius 0.5 gives 1.5.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(radius_ * s);
}

}  // namespace Engine
