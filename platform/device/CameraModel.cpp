/*
 * Maps camera-space points to pixels and back to rays. Project divides by depth, distorts, then
 * applies focal lengths and centre; RayThrough undoes these steps in reverse order, with Undistort
 * inverting Distort numerically.
 */
#include "platform/device/CameraModel.h"

namespace kvar::device {

CameraModel::CameraModel(Intrinsics intrinsics, int width, int height)
    : intrinsics_(intrinsics), width_(width), height_(height) {}

Vec2 CameraModel::Distort(Vec2 n) const {
    const Intrinsics& k = intrinsics_;
    const double r2 = n.x * n.x + n.y * n.y;
    const double radial = 1 + r2 * (k.k1 + r2 * (k.k2 + r2 * k.k3));
    return {n.x * radial + 2 * k.p1 * n.x * n.y + k.p2 * (r2 + 2 * n.x * n.x),
            n.y * radial + k.p1 * (r2 + 2 * n.y * n.y) + 2 * k.p2 * n.x * n.y};
}

Vec2 CameraModel::Undistort(Vec2 d) const {
    if (!intrinsics_.HasDistortion()) return d;
    Vec2 n = d;
    // Each pass adds the remaining error to the guess and stops once it is below 1e-12 in
    // normalised units; after 50 passes the last guess is returned as it is.
    for (int i = 0; i < 50; ++i) {
        const Vec2 f = Distort(n);
        const double ex = d.x - f.x, ey = d.y - f.y;
        n.x += ex;
        n.y += ey;
        if (ex * ex + ey * ey < 1e-24) break;
    }
    return n;
}

std::optional<Vec2> CameraModel::Project(const Vec3& p) const {
    // Written as a negation so that a NaN depth is rejected too.
    if (!(p.z > 0)) return std::nullopt;
    const Vec2 d = Distort({p.x / p.z, p.y / p.z});
    return Vec2{intrinsics_.fx * d.x + intrinsics_.cx, intrinsics_.fy * d.y + intrinsics_.cy};
}

bool CameraModel::InPicture(const Vec3& p) const {
    const auto pixel = Project(p);
    // For a width of 640, x may run from 0 to 639 inclusive.
    return pixel && pixel->x >= 0 && pixel->y >= 0 && pixel->x <= width_ - 1 && pixel->y <= height_ - 1;
}

Vec3 CameraModel::RayThrough(double u, double v) const {
    const Vec2 n =
        Undistort({(u - intrinsics_.cx) / intrinsics_.fx, (v - intrinsics_.cy) / intrinsics_.fy});
    return {n.x, n.y, 1.0};
}

}  // namespace kvar::device
