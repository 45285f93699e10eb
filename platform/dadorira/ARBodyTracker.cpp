/*
 * Turns the people of the simulated world into body trackables on each update of a body tracking
 * session. Joints are projected through the session camera, and people with enough points in the
 * picture go into a map of those seen. Bodies followed from earlier updates are matched against
 * that map and tracked, paused or stopped; whoever is left in it gets a new body. Bodies changed
 * on the way are appended to the caller's list.
 */
#include "platform/dadorira/ARBodyTracker.h"

#include <algorithm>

#include "platform/dadorira/ARTrackableRegistry.h"

namespace Platform::DaDorira {
namespace {

// The depth sensor's range for the configuration (5 m without depth).
double MaxDepth(const ARFrameContext& context) {
    if (const auto& support = context.device->Model().DaDorira())
        for (const auto& c : support->depthConfigurations)
            if (c.uid == context.config.depthConfiguration) return c.unambiguousRange;
    // Also the result when the device has no such support entry or none of its configurations has
    // the context's uid.
    return 5.0;
}

}  // namespace

void ARBodyTracker::Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) {
    if (context.config.trackingType != ARTrackingType::Body || !context.device) return;
    if (!camera_) {
        device_ = context.device;
        camera_ = device_->CreateColorRenderer(context.cameraId, context.fit.imageWidth, context.fit.imageHeight);
        // camera_ stays null after a failed creation, so the next update tries again.
        if (!camera_) return;
    }
    const std::int64_t tNs = context.timestampNs;
    const kvar::device::CameraModel& camera = camera_->Camera();
    const auto& world = device_->GetWorld();
    const auto& people = world.GetScenario().people;
    const auto bodies = world.Bodies(tNs);
    const double maxDepth = MaxDepth(context);
    std::map<int, BodySkeletonPoints> seen;
    for (const auto& state : bodies) {
        const auto points = BodySkeleton::Observe(BodySkeleton::WorldPoints(state.joints, people[state.index].height),
                                                  context.cameraToWorld, camera, context.cameraPose, maxDepth);
        const auto visible = std::count_if(points.begin(), points.end(), [](const auto& p) { return p.exists2D; });
        // With 5 points in the picture a person counts as unseen, with 6 as seen.
        if (visible >= kMinVisiblePoints) seen.emplace(state.index, points);
    }

    std::vector<kvar::device::SurfaceLabel> labels;
    if (context.config.bodyMask && !seen.empty()) camera_->Labels(tNs, labels);
    const int w = camera.Width(), h = camera.Height();
    // Labels stay empty when the mask is off or nobody is seen, and the size test then makes
    // maskOf return null instead of indexing past the end.
    const bool haveLabels = labels.size() == static_cast<std::size_t>(w) * h;
    auto maskOf = [&](int person) -> std::shared_ptr<const std::vector<float>> {
        if (!haveLabels) return nullptr;
        auto mask = std::make_shared<std::vector<float>>(labels.size(), 0.0f);
        // The label must match in kind and person; as a pixel has one label, the masks of two
        // people never overlap.
        const kvar::device::SurfaceLabel mine{kvar::device::SurfaceKind::Person, person};
        for (std::size_t i = 0; i < labels.size(); ++i) (*mask)[i] = labels[i] == mine ? 1.0f : 0.0f;
        return mask;
    };
    const auto coordinates = context.config.depth ? ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA
                                                  : ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_2D_IMAGE;

    for (auto it = followed_.begin(); it != followed_.end();) {
        Followed& f = it->second;
        const auto s = seen.find(it->first);
        if (s != seen.end()) {
            f.lastSeenNs = tNs;
            f.body->Track(tNs, coordinates, s->second, maskOf(it->first), w, h);
            updated.push_back(f.body);
            // What remains in the map after this loop is exactly the people without a body, which
            // the last loop relies on.
            seen.erase(s);
            ++it;
            continue;
        }
        const bool gone =
            std::none_of(bodies.begin(), bodies.end(), [&](const auto& b) { return b.index == it->first; });
        // Someone who left the world is stopped at once, someone merely out of sight after the
        // limit: last seen at 1.0 s, still paused at 2.0 s, stopped at 2.5 s.
        if (gone || tNs - f.lastSeenNs > kLostNs) {
            f.body->Stop(tNs);
            updated.push_back(f.body);
            it = followed_.erase(it);
            continue;
        }
        // Reports the pause once, not on every update out of sight.
        if (f.body->GetTrackingState() != TrackingState::PAUSED) {
            f.body->Pause(tNs);
            updated.push_back(f.body);
        }
        ++it;
    }
    for (const auto& [person, points] : seen) {
        auto body = std::make_shared<ARBody>(ARTrackableRegistry::Instance().NextId(), person);
        body->Track(tNs, coordinates, points, maskOf(person), w, h);
        followed_[person] = {body, tNs};
        updated.push_back(body);
        // Stopping erases a body from followed_ but not from here.
        all_.push_back(body);
    }
}

}  // namespace Platform::DaDorira
