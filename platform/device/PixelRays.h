#pragma once

#include <memory>
#include <vector>

#include "platform/device/CameraModel.h"

namespace kvar::device {

// The undistorted ray of every pixel of a camera, as normalised image coordinates: pixel (i, j)
// looks along (X[k], Y[k], 1) in camera axes, k = i + width * j. Computed once per camera and
// picture size; read-only afterwards. The arrays hold kSlack zeros past the last pixel.
class PixelRays {
public:
    // Readable floats past the last pixel (so four-wide loops may overrun a row's end).
    static constexpr size_t kSlack = 8;

    explicit PixelRays(const CameraModel& camera);
    // The rays of this camera and size, computed once and shared: a few of the latest cameras
    // are kept (a stream reopened or switched back to a size needs no new rays). Any thread.
    static std::shared_ptr<const PixelRays> Shared(const CameraModel& camera);

    const CameraModel& Camera() const { return camera_; }
    int Width() const { return camera_.Width(); }
    int Height() const { return camera_.Height(); }
    const float* X() const { return x_.data(); }
    const float* Y() const { return y_.data(); }
    const float* Length() const { return len_.data(); }          // |(x, y, 1)|
    const float* InvLength2() const { return invLen2_.data(); }  // 1 / |(x, y, 1)|²
    // Pixels of a row in one chunk (the last of a row may be shorter): a multiple of every
    // loop's lane count, so chunks start on a lane boundary.
    static constexpr int kChunk = 256;

    // The smallest and largest X and Y over some pixels.
    struct Bounds {
        float x0, x1, y0, y1;
    };
    // Over the pixels of row j; of chunk c ([c * kChunk, (c + 1) * kChunk)) of row j.
    const Bounds& RowBounds(int j) const { return rowBounds_[j]; }
    int ChunksPerRow() const { return chunksPerRow_; }
    const Bounds& ChunkBounds(int j, int c) const {
        return chunkBounds_[static_cast<size_t>(j) * chunksPerRow_ + c];
    }

private:
    CameraModel camera_;
    std::vector<float> x_, y_, len_, invLen2_;
    int chunksPerRow_ = 0;
    std::vector<Bounds> rowBounds_, chunkBounds_;
};

}  // namespace kvar::device
