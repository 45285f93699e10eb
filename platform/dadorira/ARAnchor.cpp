/*
 * Makes anchors stamped with the registry's current epoch and works out their state when asked, so
 * nothing has to notify them. Detaching, a changed epoch or a stopped trackable outranks the
 * pause.
 */
#include "platform/dadorira/ARAnchor.h"

#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARTrackableRegistry.h"

namespace Platform::DaDorira {

std::shared_ptr<ARAnchor> ARAnchor::Create(const ARPose& pose, std::shared_ptr<ARTrackable> on) {
    const auto& registry = ARTrackableRegistry::Instance();
    if (!registry.Context() || registry.Paused()) return nullptr;
    return std::make_shared<ARAnchor>(pose, std::move(on), registry.Epoch());
}

TrackingState ARAnchor::GetTrackingState() const {
    const auto& registry = ARTrackableRegistry::Instance();
    if (detached_ || registry.Epoch() != epoch_) return TrackingState::STOPPED;
    // The trackable is held weakly: one that is absent or already destroyed does not stop the
    // anchor.
    if (auto on = on_.lock(); on && on->GetTrackingState() == TrackingState::STOPPED) {
        const bool subsumed = on->Kind() == ARTrackableKind::Plane && static_cast<ARPlane&>(*on).GetSubsumedBy();
        if (!subsumed) return TrackingState::STOPPED;
    }
    return registry.Paused() ? TrackingState::PAUSED : TrackingState::TRACKING;
}

}  // namespace Platform::DaDorira
