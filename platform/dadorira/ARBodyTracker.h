#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARBody.h"
#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/device/ColorRenderer.h"

namespace Platform::DaDorira {

// The platform's body tracking over the simulated world, in sessions of the body tracking type:
// at every new frame it looks at the scenario's people through the session camera, keeps one
// ARBody per followed person and, with the configuration's body mask, renders each tracked
// body's mask from the world's labels at the camera image's size. Main thread only.
class ARBodyTracker : public ARTrackableSource {
public:
    // How long a person may stay out of sight before their body is stopped, nanoseconds.
    static constexpr std::int64_t kLostNs = 1'000'000'000;
    // Skeleton points that must lie in the picture for a person to count as seen.
    static constexpr int kMinVisiblePoints = 6;

    void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) override;
    std::vector<std::shared_ptr<ARTrackable>> All() const override { return {all_.begin(), all_.end()}; }

private:
    struct Followed {
        std::shared_ptr<ARBody> body;
        std::int64_t lastSeenNs = 0;
    };

    // The session camera's renderer (its picture model and labels); it needs its device alive.
    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    std::unique_ptr<kvar::device::ColorRenderer> camera_;
    std::map<int, Followed> followed_;  // by scenario person
    std::vector<std::shared_ptr<ARBody>> all_;
};

}  // namespace Platform::DaDorira
