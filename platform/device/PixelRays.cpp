#include "platform/device/PixelRays.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>

namespace kvar::device {

PixelRays::PixelRays(const CameraModel& camera) : camera_(camera) {
    const int w = camera.Width(), h = camera.Height();
    // Slack past the last pixel for loops that run four pixels at a time.
    x_.assign(static_cast<size_t>(w) * h + kSlack, 0.0f);
    y_.assign(x_.size(), 0.0f);
    len_.assign(x_.size(), 1.0f);
    invLen2_.assign(x_.size(), 1.0f);
    chunksPerRow_ = (w + kChunk - 1) / kChunk;
    const Bounds none{INFINITY, -INFINITY, INFINITY, -INFINITY};
    rowBounds_.assign(h, none);
    chunkBounds_.assign(static_cast<size_t>(h) * chunksPerRow_, none);
    auto widen = [](Bounds& b, float x, float y) {
        b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    };
    for (int j = 0; j < h; ++j) {
        Bounds* chunks = &chunkBounds_[static_cast<size_t>(j) * chunksPerRow_];
        for (int i = 0; i < w; ++i) {
            const Vec3 r = camera.RayThrough(i, j);
            const size_t k = static_cast<size_t>(j) * w + i;
            x_[k] = static_cast<float>(r.x);
            y_[k] = static_cast<float>(r.y);
            const float len2 = x_[k] * x_[k] + y_[k] * y_[k] + 1.0f;
            len_[k] = std::sqrt(len2);
            invLen2_[k] = 1.0f / len2;
            widen(rowBounds_[j], x_[k], y_[k]);
            widen(chunks[i / kChunk], x_[k], y_[k]);
        }
    }
}

std::shared_ptr<const PixelRays> PixelRays::Shared(const CameraModel& camera) {
    // Bounded by bytes rather than entries: a 1920 x 1080 camera holds about 33 MB of rays.
    constexpr size_t kMaxBytes = 96u << 20;
    static std::mutex mutex;
    static std::list<std::shared_ptr<const PixelRays>> latest;  // most recent first
    const auto same = [&](const std::shared_ptr<const PixelRays>& r) {
        const CameraModel& c = r->Camera();
        return c.Width() == camera.Width() && c.Height() == camera.Height() &&
               c.GetIntrinsics() == camera.GetIntrinsics();
    };
    {
        std::lock_guard lock(mutex);
        if (auto it = std::find_if(latest.begin(), latest.end(), same); it != latest.end()) {
            latest.splice(latest.begin(), latest, it);
            return latest.front();
        }
    }
    // Computed outside the lock: other cameras need not wait (two threads may both compute
    // the same rays once; either result serves).
    auto rays = std::make_shared<const PixelRays>(camera);
    std::lock_guard lock(mutex);
    latest.push_front(rays);
    size_t bytes = 0;
    for (auto it = latest.begin(); it != latest.end();) {
        bytes += (*it)->x_.size() * sizeof(float) * 4;
        it = bytes > kMaxBytes && it != latest.begin() ? latest.erase(it) : std::next(it);
    }
    return rays;
}

}  // namespace kvar::device
