/*
 * For each frame, tests the scenario's image targets against the camera and creates, follows or
 * loses the trackable that belongs to each. Place works out a target's geometry in world axes for
 * both the recognition test and the centre pose, and the pose alone is converted to engine axes.
 * images_ finds a trackable by database index while all_ keeps the order of discovery; both share
 * the same objects, so a new image must enter both.
 */
#include "platform/dadorira/ARAugmentedImageTracker.h"

#include <cmath>

#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/ARWorldRays.h"
#include "platform/device/World.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::ImageTarget;
using kvar::device::RoomFace;
using kvar::device::Scenario;
using kvar::device::Vec3;

// A picture on its wall in world axes: centre, unit normal into the room, unit axis along its
// width (to the right as one faces it) and its up.
struct Placement {
    Vec3 center, normal, right, up{0, 1, 0};
};

// The target's 2D centre is a place along the wall and a height: along is world x on the north and
// south walls, world z on the others. On a north wall at z = -5, (1, 1.3) becomes (1, 1.3, -5);
// its normal (0, 0, 1) then gives (1, 0, 0) as right.
Placement Place(const Scenario& scenario, const ImageTarget& target) {
    const auto& room = scenario.room;
    Placement p;
    p.normal = kvar::device::World::RoomNormal(target.wall);
    const double along = target.center.x, height = target.center.y;
    switch (target.wall) {
        case RoomFace::North: p.center = {along, height, room.min.z}; break;
        case RoomFace::South: p.center = {along, height, room.max.z}; break;
        case RoomFace::West: p.center = {room.min.x, height, along}; break;
        default: p.center = {room.max.x, height, along}; break;
    }
    // One faces the picture looking against its normal.
    p.right = Cross(-p.normal, p.up);
    return p;
}

ARAugmentedImageDatabaseEntry EntryOf(const ImageTarget& target) {
    return {target.index, target.name, static_cast<float>(target.size.x), static_cast<float>(target.size.y)};
}

}  // namespace

std::unique_ptr<ARTrackableSource> ARAugmentedImage::MakeSource() { return std::make_unique<ARAugmentedImageTracker>(); }

std::vector<ARAugmentedImageDatabaseEntry> ARAugmentedImageTracker::Database(const Scenario& scenario) {
    std::vector<ARAugmentedImageDatabaseEntry> out;
    out.reserve(scenario.images.size());
    for (const auto& t : scenario.images) out.push_back(EntryOf(t));
    return out;
}

ARPose ARAugmentedImageTracker::CenterPose(const Scenario& scenario, const ImageTarget& target) {
    const Placement p = Place(scenario, target);
    ARPose pose;
    pose.position = ARWorldRays::ToEngine(p.center);
    // Passing the picture's up as forward and its normal as up turns local z to the height and
    // local y out of the face, which leaves x along the width.
    pose.rotation = Engine::Quaternion::LookRotation(ARWorldRays::ToEngine(p.up), ARWorldRays::ToEngine(p.normal));
    return pose;
}

bool ARAugmentedImageTracker::Recognises(const ARWorldRays& rays, const Scenario& scenario, const ImageTarget& target) {
    if (!rays.Valid()) return false;
    const Placement p = Place(scenario, target);
    const Vec3 toCamera = rays.Origin() - p.center;
    const double distance = Length(toCamera);
    // At the centre itself there is no direction to measure, and the division below would break
    // down.
    if (distance <= 1e-6) return false;
    // Compares cosines: 60 degrees gives 0.5, so a camera at 45 degrees (0.71) passes, and one
    // behind the picture has a negative value and fails.
    if (Dot(p.normal, toCamera / distance) < std::cos(kMaxAngleDeg * M_PI / 180.0)) return false;
    const auto& camera = rays.Camera();
    const auto worldToCamera = rays.Context().cameraToWorld.Inverse();
    if (!camera.InPicture(worldToCamera.Apply(p.center))) return false;
    // How large it looks: the larger side's ends, as the camera pictures them.
    const bool wide = target.size.x >= target.size.y;
    // Half the larger side as a vector from the centre: a picture of 0.6 by 0.4 m gives 0.3 m
    // along right.
    const Vec3 half = (wide ? p.right : p.up) * ((wide ? target.size.x : target.size.y) / 2);
    const auto a = camera.Project(worldToCamera.Apply(p.center - half));
    const auto b = camera.Project(worldToCamera.Apply(p.center + half));
    if (!a || !b) return false;
    // In a camera picture 1000 pixels wide, the ends must lie at least 80 pixels apart.
    if (std::hypot(a->x - b->x, a->y - b->y) < kMinApparentSize * camera.Width()) return false;
    // Something between the camera and the picture hides it.
    const auto hit = rays.Cast(-toCamera);
    // The ray toward the centre should reach the wall at about `distance`; the 2 cm allow for
    // small differences. At 4 m, a hit at 3.99 m passes and one at 2 m means something is in the
    // way. No hit at all also fails.
    return hit && hit->distance >= distance - 0.02;
}

void ARAugmentedImageTracker::SetPaused(bool paused) {
    if (!paused) return;
    // Sets the state directly instead of calling Lose, since no frame is at hand to mark as the
    // update.
    for (const auto& image : all_)
        if (image->GetTrackingState() == TrackingState::TRACKING) image->SetTrackingState(TrackingState::PAUSED);
}

void ARAugmentedImageTracker::Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) {
    if (!context.device) return;
    const Scenario& scenario = context.device->GetWorld().GetScenario();
    if (scenario.images.empty()) return;
    const ARWorldRays rays(context);
    const std::int64_t tNs = context.timestampNs;
    for (const auto& target : scenario.images) {
        auto found = images_.find(target.index);
        if (!Recognises(rays, scenario, target)) {
            // An image that is already PAUSED is skipped, which keeps the loss to a single report.
            if (found != images_.end() && found->second->GetTrackingState() == TrackingState::TRACKING) {
                found->second->Lose(tNs);
                updated.push_back(found->second);
            }
            continue;
        }
        // The id and pose are made once, at the first recognition; later frames change just the
        // state and update time.
        if (found == images_.end()) {
            auto image = std::make_shared<ARAugmentedImage>(ARTrackableRegistry::Instance().NextId(),
                                                            EntryOf(target), CenterPose(scenario, target));
            found = images_.emplace(target.index, image).first;
            all_.push_back(image);
        }
        found->second->Track(tNs);
        updated.push_back(found->second);
    }
}

}  // namespace Platform::DaDorira
