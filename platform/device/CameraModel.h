#pragma once

#include <optional>

#include "platform/device/DeviceMath.h"

namespace kvar::device {

// Pinhole intrinsics in pixels with Brown-Conrady lens distortion (radial k1..k3, tangential
// p1, p2). Pixel centres sit at integer coordinates: pixel (i, j) is seen at (i, j).
struct Intrinsics {
    double fx = 0, fy = 0, cx = 0, cy = 0;
    double k1 = 0, k2 = 0, k3 = 0, p1 = 0, p2 = 0;

    // The same view at another picture size (pixel centres kept in place); distortion unchanged.
    Intrinsics Scaled(int fromWidth, int fromHeight, int toWidth, int toHeight) const {
        Intrinsics k = *this;
        const double sx = static_cast<double>(toWidth) / fromWidth;
        const double sy = static_cast<double>(toHeight) / fromHeight;
        k.fx *= sx;
        k.cx = (cx + 0.5) * sx - 0.5;
        k.fy *= sy;
        k.cy = (cy + 0.5) * sy - 0.5;
        return k;
    }
    bool HasDistortion() const { return k1 != 0 || k2 != 0 || k3 != 0 || p1 != 0 || p2 != 0; }
    bool operator==(const Intrinsics&) const = default;
};

// A camera of a given picture size: projects camera-space points (x right, y down, z forward,
// any unit) to pixels and pixels back to rays. Plain value; safe to share between threads.
class CameraModel {
public:
    CameraModel() = default;
    CameraModel(Intrinsics intrinsics, int width, int height);

    const Intrinsics& GetIntrinsics() const { return intrinsics_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Lens distortion applied to normalised undistorted coordinates (x/z, y/z).
    Vec2 Distort(Vec2 normalised) const;
    // Inverse of Distort, by fixed-point iteration (exact without distortion).
    Vec2 Undistort(Vec2 distorted) const;

    // Pixel coordinates of a camera-space point; nothing for points at or behind the lens.
    std::optional<Vec2> Project(const Vec3& p) const;
    // Whether a camera-space point projects onto the picture (between the centres of its edge
    // pixels).
    bool InPicture(const Vec3& p) const;
    // Ray through pixel coordinates (u, v), as a direction with z = 1.
    Vec3 RayThrough(double u, double v) const;

private:
    Intrinsics intrinsics_;
    int width_ = 0, height_ = 0;
};

}  // namespace kvar::device
