#include "platform/device/PixelRays.h"

#include <algorithm>
#include <cmath>

namespace kvar::device {

PixelRays::PixelRays(const CameraModel& camera) : camera_(camera) {
    const int w = camera.Width(), h = camera.Height();
    // Slack past the last pixel for loops that run four pixels at a time.
    x_.assign(static_cast<size_t>(w) * h + kSlack, 0.0f);
    y_.assign(x_.size(), 0.0f);
    len_.assign(x_.size(), 1.0f);
    invLen2_.assign(x_.size(), 1.0f);
    rowBounds_.resize(h);
    for (int j = 0; j < h; ++j) {
        Bounds& b = rowBounds_[j];
        b = {INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (int i = 0; i < w; ++i) {
            const Vec3 r = camera.RayThrough(i, j);
            const size_t k = static_cast<size_t>(j) * w + i;
            x_[k] = static_cast<float>(r.x);
            y_[k] = static_cast<float>(r.y);
            const float len2 = x_[k] * x_[k] + y_[k] * y_[k] + 1.0f;
            len_[k] = std::sqrt(len2);
            invLen2_[k] = 1.0f / len2;
            b = {std::min(b.x0, x_[k]), std::max(b.x1, x_[k]), std::min(b.y0, y_[k]),
                 std::max(b.y1, y_[k])};
        }
    }
}

}  // namespace kvar::device
