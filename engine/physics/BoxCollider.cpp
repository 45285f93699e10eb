/*
 * Keeps a box's centre and size, asks for a rebuild when either is set, and builds the Bullet
 * shape on demand.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/ShapeChecks.h"

namespace Engine {

void BoxCollider::center(const Vector3& c) {
    center_ = c;
    Refresh();
}

void BoxCollider::size(const Vector3& s) {
    size_ = s;
    Refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale,
                                                           std::string& error) const {
    if (!detail::CheckSize("size", size_, error)) return nullptr;
    // Bullet takes half extents, and a mirrored scale must not make them negative: size 1 at scale
    // -2 gives 1.
    const Vector3 half(size_.x * std::fabs(scale.x) * 0.5f, size_.y * std::fabs(scale.y) * 0.5f,
                       size_.z * std::fabs(scale.z) * 0.5f);
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace Engine
