/*
 * Sizes one pair of band buffers per thread and labels pixels through the banded cast.
 */
#include "platform/device/FrameCaster.h"

namespace kvar::device {

FrameCaster::FrameCaster(const CameraModel& camera, int threads, int bandRows)
    : rays_(PixelRays::Shared(camera)), threads_(std::max(1, threads)), band_(std::max(1, bandRows)) {
    // Every worker needs room for a full band plus the slack elements; the last band can only be
    // shorter.
    const size_t bandPixels = static_cast<size_t>(band_) * rays_->Width() + PixelRays::kSlack;
    scratch_.resize(threads_);
    for (Scratch& s : scratch_) {
        s.depth.resize(bandPixels);
        s.id.resize(bandPixels);
    }
}

void FrameCaster::Labels(const CameraScene& scene, std::vector<SurfaceLabel>& out) {
    const int w = rays_->Width();
    out.resize(static_cast<size_t>(w) * rays_->Height());
    // Bands cover separate rows, so workers fill out without a lock.
    Run(scene, [&](int y0, int y1, const float*, const uint32_t* id, int) {
        for (size_t k = 0, n = static_cast<size_t>(y1 - y0) * w; k < n; ++k) {
            out[static_cast<size_t>(y0) * w + k] = scene.Label(id[k]);
        }
    });
}

}  // namespace kvar::device
