/*
 * Applies the tracker's updates to a body in place. The mask and its size change together, so
 * readers get a full mask or an empty one, while the skeleton outlasts a pause or stop.
 */
#include "platform/dadorira/ARBody.h"

#include "platform/dadorira/ARBodyTracker.h"

namespace Platform::DaDorira {

std::unique_ptr<ARTrackableSource> ARBody::MakeSource() { return std::make_unique<ARBodyTracker>(); }

ARBodyMaskConfidence ARBody::GetMaskConfidence() const {
    if (!mask_) return {};
    return {mask_->data(), maskWidth_, maskHeight_};
}

void ARBody::Track(std::int64_t frameNs, ARCoordinateSystemType coordinates, const BodySkeletonPoints& points,
                   std::shared_ptr<const std::vector<float>> mask, std::int32_t maskWidth, std::int32_t maskHeight) {
    SetTrackingState(TrackingState::TRACKING);
    MarkUpdated(frameNs);
    coordinates_ = coordinates;
    // Array positions are cast to point names, so `points` must follow the enumerator order.
    for (int i = 0; i < kBodySkeletonPointCount; ++i) skeleton_[static_cast<BodySkeletonPointName>(i)] = points[i];
    // The buffer handed out last time goes now, as the phone's platform reuses its memory.
    mask_ = std::move(mask);
    // Tests mask_ because the parameter has just been moved from.
    maskWidth_ = mask_ ? maskWidth : 0;
    maskHeight_ = mask_ ? maskHeight : 0;
}

void ARBody::Pause(std::int64_t frameNs) {
    SetTrackingState(TrackingState::PAUSED);
    MarkUpdated(frameNs);
    mask_.reset();
    maskWidth_ = maskHeight_ = 0;
}

void ARBody::Stop(std::int64_t frameNs) {
    Pause(frameNs);
    // Must follow Pause, which would otherwise overwrite STOPPED with PAUSED.
    SetTrackingState(TrackingState::STOPPED);
}

}  // namespace Platform::DaDorira
