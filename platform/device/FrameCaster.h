#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/device/CameraScene.h"
#include "platform/device/PixelRays.h"

namespace kvar::device {

// Casts the rays of one camera picture in bands of rows and hands each band, with its depth and
// hit ids, to a shading function. With several threads the bands are shared out among them;
// every pixel is computed the same way whichever thread takes it, so the result never depends
// on the thread count. Not thread-safe itself: one caster per renderer.
class FrameCaster {
public:
    FrameCaster(const CameraModel& camera, int threads, int bandRows);

    const PixelRays& Rays() const { return *rays_; }
    const CameraModel& Camera() const { return rays_->Camera(); }

    // Calls fn(y0, y1, depth, id, worker) for every band [y0, y1) of the picture; depth and id
    // hold the band's pixels row by row, worker (0 .. Workers() - 1) names the thread so that fn
    // can keep scratch per thread. fn may run on several threads at once for different bands.
    template <class Fn>
    void Run(const CameraScene& scene, Fn&& fn);

    int Workers() const { return threads_; }
    int BandRows() const { return band_; }

    // Which surface every pixel sees, row by row.
    void Labels(const CameraScene& scene, std::vector<SurfaceLabel>& out);

private:
    struct Scratch {
        std::vector<float> depth;
        std::vector<uint32_t> id;
    };

    std::shared_ptr<const PixelRays> rays_;  // shared with other casters of the same camera
    int threads_, band_;
    std::vector<Scratch> scratch_;
};

template <class Fn>
void FrameCaster::Run(const CameraScene& scene, Fn&& fn) {
    const int h = rays_->Height();
    const int bands = (h + band_ - 1) / band_;
    const int workers = std::max(1, std::min(threads_, bands));
    std::atomic<int> next{0};
    auto work = [&](int worker) {
        Scratch& s = scratch_[worker];
        for (int b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) {
            const int y0 = b * band_, y1 = std::min(h, y0 + band_);
            scene.Cast(*rays_, y0, y1, s.depth.data(), s.id.data());
            fn(y0, y1, static_cast<const float*>(s.depth.data()),
               static_cast<const uint32_t*>(s.id.data()), worker);
        }
    };
    if (workers == 1) {
        work(0);
        return;
    }
    std::vector<std::thread> pool;
    for (int i = 1; i < workers; ++i) pool.emplace_back(work, i);
    work(0);
    for (std::thread& t : pool) t.join();
}

}  // namespace kvar::device
