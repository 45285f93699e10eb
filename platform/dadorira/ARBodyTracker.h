#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARBody.h"
#include "platform/device/CameraModel.h"
#include "platform/device/World.h"

namespace Platform::DaDorira {

// The platform's body tracking over the simulated world: at every new frame it looks at the
// scenario's people through the session camera, keeps one ARBody per followed person and
// renders each tracked body's mask from the world's labels. Main thread only (the session's).
class ARBodyTracker {
public:
    // How long a person may stay out of sight before their body is stopped, nanoseconds.
    static constexpr std::int64_t kLostNs = 1'000'000'000;
    // Skeleton points that must lie in the picture for a person to count as seen.
    static constexpr int kMinVisiblePoints = 6;

    // What one new frame shows.
    struct View {
        std::int64_t tNs = 0;
        kvar::device::RigidPose cameraToWorld;  // the session camera, world axes
        const kvar::device::CameraModel* camera = nullptr;
        ARPose framePose;       // the frame's camera pose (engine axes)
        bool depth = false;     // 3D coordinates (the configuration delivers depth)
        double maxDepth = 5;    // metres: the depth sensor's range
        bool mask = false;      // render body masks
        // Which surface each camera pixel sees (row 0 the picture's top), asked only when a
        // tracked body needs a mask.
        std::function<void(std::vector<kvar::device::SurfaceLabel>&)> labels;
    };

    explicit ARBodyTracker(const kvar::device::World& world) : world_(&world) {}

    // A new frame: bodies are tracked, paused, stopped and started from it.
    void Update(const View& view);
    // A session update that took no new frame: nothing is new.
    void Repeat() { new_.clear(); }

    // The bodies first tracked by the last frame.
    const std::vector<std::shared_ptr<ARBody>>& NewBodies() const { return new_; }
    // The bodies whose data the last frame changed (tracked, paused or stopped by it).
    const std::vector<std::shared_ptr<ARBody>>& UpdatedBodies() const { return updated_; }
    // Every body not stopped before the last frame, in the order they were first tracked.
    const std::vector<std::shared_ptr<ARBody>>& AllBodies() const { return all_; }

private:
    struct Followed {
        std::shared_ptr<ARBody> body;
        std::int64_t lastSeenNs = 0;
    };

    const kvar::device::World* world_;
    std::int32_t nextId_ = 1;
    std::map<int, Followed> followed_;  // by scenario person
    std::vector<std::shared_ptr<ARBody>> new_, updated_, all_;
};

}  // namespace Platform::DaDorira
