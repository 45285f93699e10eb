#pragma once

#include <memory>
#include <vector>

#include "platform/device/FrameCaster.h"
#include "platform/device/FrameTypes.h"
#include "platform/device/PhoneModel.h"
#include "platform/device/World.h"

namespace kvar::device {

// Renders the ToF frames of one configuration: depth, confidence and point cloud, with the
// model's noise (amplitude falling with distance and grazing angle, depth noise growing as the
// amplitude falls, dead pixels), all seeded by (seed, configuration, time, pixel). One renderer
// per stream thread: Render reuses its buffers and must not run twice at once; the world and
// model must outlive it.
class TofRenderer {
public:
    TofRenderer(const World& world, const PhoneModel& model, const TofConfiguration& config,
                uint64_t seed, int threads = 1);

    const TofConfiguration& Configuration() const { return config_; }
    const CameraModel& Camera() const { return caster_.Camera(); }
    // Pose of the depth camera (camera axes to world) at tNs.
    RigidPose CameraPose(int64_t tNs) const;

    // The frame at scenario time tNs, at the configuration's size.
    void Render(int64_t tNs, TofFrame& out);
    // The frame at another size (a size fault): the same view with intrinsics scaled to it.
    // Sizes outside what a phone stream can be (IsStreamSize) give the configuration's size.
    void RenderAtSize(int64_t tNs, int width, int height, TofFrame& out);
    // Which surface each pixel sees at tNs.
    void Labels(int64_t tNs, std::vector<SurfaceLabel>& out);

    // Depth noise sigma (mm) for a return of the given amplitude.
    static double SigmaMm(const TofNoiseParameters& p, double amplitude);
    // Return amplitude of a surface at `distance` metres seen at cos(incidence) `cosine`.
    static double Amplitude(const TofNoiseParameters& p, double reflectivity, double cosine,
                            double distance);

private:
    void RenderWith(FrameCaster& caster, int64_t tNs, TofFrame& out);

    const World* world_;
    const PhoneModel* model_;
    TofConfiguration config_;
    RigidPose mount_;
    uint64_t seed_;
    int threads_;
    FrameCaster caster_;
    std::unique_ptr<FrameCaster> resized_;  // for size faults, kept for repeats
};

}  // namespace kvar::device
