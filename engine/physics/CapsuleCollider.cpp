/*
 * Keeps a capsule's dimensions and axis, asks for a rebuild when one is set, and builds the
 * matching Bullet shape on demand.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeChecks.h"

namespace Engine {

void CapsuleCollider::center(const Vector3& c) {
    center_ = c;
    Refresh();
}

void CapsuleCollider::radius(float r) {
    radius_ = r;
    Refresh();
}

void CapsuleCollider::height(float h) {
    height_ = h;
    Refresh();
}

void CapsuleCollider::direction(int axis) {
    direction_ = axis;
    Refresh();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale,
                                                               std::string& error) const {
    if (!detail::CheckLength("radius", radius_, error) ||
        !detail::CheckLength("height", height_, error))
        return nullptr;
    // The setter stores whatever it is given, so this has to come before direction_ is used as an
    // index below.
    if (direction_ < 0 || direction_ > 2) {
        error = "direction is " + std::to_string(direction_) + "; it must be 0, 1 or 2";
        return nullptr;
    }
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float along = s[direction_];
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float r = radius_ * across;
    // Bullet's height leaves out the end caps: height 2 and radius 0.5 at scale 1 give a cylinder
    // of 1. With an across scale of 3 the radius is 1.5, and 2 - 3 is clamped to 0.
    const float cylinder = std::max(0.0f, height_ * along - 2.0f * r);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace Engine
