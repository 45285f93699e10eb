#pragma once

#include <memory>
#include <vector>

#include "platform/device/FrameCaster.h"
#include "platform/device/FrameTypes.h"
#include "platform/device/PhoneModel.h"
#include "platform/device/World.h"

namespace kvar::device {

// Renders the pictures of one colour camera at one resolution: textured, lit surfaces, the sky
// with its gradient and clouds through windows, and seeded sensor noise, delivered as NV21,
// BGRA or RGB. One renderer per stream thread: Render reuses its buffers and must not run twice
// at once; the world and model must outlive it.
class ColorRenderer {
public:
    // `intrinsics` are the camera's at width x height (PhoneModel::ColorIntrinsics).
    ColorRenderer(const World& world, const PhoneModel& model, const ColorCamera& camera,
                  const Intrinsics& intrinsics, int width, int height, uint64_t seed,
                  int threads = 1);

    const CameraModel& Camera() const { return caster_.Camera(); }
    const ColorCamera& Source() const { return camera_; }
    // Pose of the colour camera (camera axes to world) at tNs.
    RigidPose CameraPose(int64_t tNs) const;

    // The frame at scenario time tNs in `format` (the layout applies to NV21 only).
    void Render(int64_t tNs, ColorFormat format, ColorFrame& out, const Nv21Layout& layout = {});
    // The same picture at another size (a size fault), intrinsics scaled to it; odd sizes are
    // rounded down to even, sizes no phone stream has (IsStreamSize) give the renderer's own.
    void RenderAtSize(int64_t tNs, int width, int height, ColorFormat format, ColorFrame& out,
                      const Nv21Layout& layout = {});
    // Which surface each pixel sees at tNs.
    void Labels(int64_t tNs, std::vector<SurfaceLabel>& out);
    // The sky's ground truth at tNs, row by row: 1 where a pixel sees the sky above the horizon,
    // 0 where it sees a surface or the distant ground below the horizon (which the picture
    // paints from the same sky direction test).
    void SkyLabels(int64_t tNs, std::vector<uint8_t>& out);

private:
    void RenderWith(FrameCaster& caster, int64_t tNs, ColorFormat format, ColorFrame& out,
                    const Nv21Layout& layout);

    const World* world_;
    const PhoneModel* model_;
    ColorCamera camera_;
    uint64_t seed_;
    uint32_t salt_;
    int threads_;
    FrameCaster caster_;
    std::unique_ptr<FrameCaster> resized_;
    // Sensor noise: every row of a frame reads a stretch of this table at an offset drawn from
    // the frame key and the row, so the noise costs a load per pixel instead of a hash.
    static constexpr uint32_t kNoiseTable = 8192;  // a power of two
    // Makes the table long enough for rows of `width` pixels at any offset.
    void GrowNoise(int width);
    std::vector<float> noise_;
    // Per worker: the pixel loop's scratch rows (NV21 pairs of two rows, a run's colours).
    struct RowBuffers {
        std::vector<int32_t> rg, b1;
        std::vector<float> colour;
    };
    std::vector<RowBuffers> rows_;
};

}  // namespace kvar::device
