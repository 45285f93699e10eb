#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARAugmentedImage.h"
#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/device/ScenarioTypes.h"

namespace Platform::DaDorira {

class ARWorldRays;

// The platform's image recognition over the simulated world: a picture of the scenario's image
// targets is recognised while its centre is in the camera picture, it looks at least
// kMinApparentSize of the picture's width wide (its larger side), its face is turned toward the
// camera by at most kMaxAngleDeg, and nothing nearer (a person, a box) covers its centre.
// Recognised for the first time it becomes a trackable; lost it turns PAUSED, found again
// TRACKING (the same trackable). A picture is reported as updated in every frame that tracks
// it (the platform follows it frame by frame, though the world never moves it) and once in the
// frame that loses it. Main thread only.
class ARAugmentedImageTracker : public ARTrackableSource {
public:
    static constexpr double kMaxAngleDeg = 60;
    static constexpr double kMinApparentSize = 0.08;  // of the picture's width

    void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) override;
    std::vector<std::shared_ptr<ARTrackable>> All() const override { return {all_.begin(), all_.end()}; }
    // Pausing loses every image; going on changes nothing until the next frame recognises them
    // again (an image lost before the pause stays lost).
    void SetPaused(bool paused) override;

    // The image database of a scenario, in its order.
    static std::vector<ARAugmentedImageDatabaseEntry> Database(const kvar::device::Scenario& scenario);
    // The centre pose (engine axes) of a target on its wall.
    static ARPose CenterPose(const kvar::device::Scenario& scenario, const kvar::device::ImageTarget& target);
    // Whether the camera of `rays` recognises `target`.
    static bool Recognises(const ARWorldRays& rays, const kvar::device::Scenario& scenario,
                           const kvar::device::ImageTarget& target);

private:
    std::map<std::int32_t, std::shared_ptr<ARAugmentedImage>> images_;  // by database index
    std::vector<std::shared_ptr<ARAugmentedImage>> all_;
};

}  // namespace Platform::DaDorira
