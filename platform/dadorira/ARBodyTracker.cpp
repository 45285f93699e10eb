#include "platform/dadorira/ARBodyTracker.h"

#include <algorithm>

namespace Platform::DaDorira {

void ARBodyTracker::Update(const View& view) {
    new_.clear();
    updated_.clear();
    const auto& people = world_->GetScenario().people;
    const auto bodies = world_->Bodies(view.tNs);
    std::map<int, BodySkeletonPoints> seen;
    for (const auto& state : bodies) {
        const auto world = BodySkeleton::WorldPoints(state.joints, people[state.index].height);
        const auto points = BodySkeleton::Observe(world, view.cameraToWorld, *view.camera, view.framePose, view.maxDepth);
        const auto visible = std::count_if(points.begin(), points.end(), [](const auto& p) { return p.exists2D; });
        if (visible >= kMinVisiblePoints) seen.emplace(state.index, points);
    }

    std::vector<kvar::device::SurfaceLabel> labels;
    if (view.mask && !seen.empty() && view.labels) view.labels(labels);
    const int w = view.camera->Width(), h = view.camera->Height();
    const bool haveLabels = labels.size() == static_cast<std::size_t>(w) * h;
    auto maskOf = [&](int person) -> std::shared_ptr<const std::vector<float>> {
        if (!haveLabels) return nullptr;
        auto mask = std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * h, 0.0f);
        const kvar::device::SurfaceLabel mine{kvar::device::SurfaceKind::Person, person};
        for (int y = 0; y < h; ++y) {
            const auto* row = labels.data() + static_cast<std::size_t>(y) * w;
            float* out = mask->data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) out[x] = row[x] == mine ? 1.0f : 0.0f;
        }
        return mask;
    };
    const auto coordinates = view.depth ? ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA
                                        : ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_2D_IMAGE;

    // Bodies stopped by the previous frame leave the lists now.
    std::erase_if(all_, [](const auto& b) { return b->GetTrackingState() == TrackingState::STOPPED; });
    for (auto it = followed_.begin(); it != followed_.end();) {
        Followed& f = it->second;
        const auto s = seen.find(it->first);
        if (s != seen.end()) {
            f.lastSeenNs = view.tNs;
            f.body->Track(coordinates, s->second, maskOf(it->first), w, h);
            updated_.push_back(f.body);
            seen.erase(s);
            ++it;
            continue;
        }
        const bool gone =
            std::none_of(bodies.begin(), bodies.end(), [&](const auto& b) { return b.index == it->first; });
        if (gone || view.tNs - f.lastSeenNs > kLostNs) {
            f.body->Stop();
            updated_.push_back(f.body);
            it = followed_.erase(it);
            continue;
        }
        if (f.body->GetTrackingState() != TrackingState::PAUSED) {
            f.body->Pause();
            updated_.push_back(f.body);
        }
        ++it;
    }
    for (const auto& [person, points] : seen) {
        auto body = std::make_shared<ARBody>(nextId_++, person);
        body->Track(coordinates, points, maskOf(person), w, h);
        followed_[person] = {body, view.tNs};
        new_.push_back(body);
        updated_.push_back(body);
        all_.push_back(body);
    }
}

}  // namespace Platform::DaDorira
