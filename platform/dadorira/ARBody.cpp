#include "platform/dadorira/ARBody.h"

namespace Platform::DaDorira {

ARBodyMaskConfidence ARBody::GetMaskConfidence() const {
    if (!mask_) return {};
    return {mask_->data(), maskWidth_, maskHeight_};
}

void ARBody::Track(ARCoordinateSystemType coordinates, const BodySkeletonPoints& points,
                   std::shared_ptr<const std::vector<float>> mask, std::int32_t maskWidth, std::int32_t maskHeight) {
    state_ = TrackingState::TRACKING;
    coordinates_ = coordinates;
    for (int i = 0; i < kBodySkeletonPointCount; ++i) skeleton_[static_cast<BodySkeletonPointName>(i)] = points[i];
    // The buffer handed out last time goes now, as the phone's platform reuses its memory.
    mask_ = std::move(mask);
    maskWidth_ = mask_ ? maskWidth : 0;
    maskHeight_ = mask_ ? maskHeight : 0;
}

void ARBody::Pause() {
    state_ = TrackingState::PAUSED;
    mask_.reset();
    maskWidth_ = maskHeight_ = 0;
}

void ARBody::Stop() {
    Pause();
    state_ = TrackingState::STOPPED;
}

}  // namespace Platform::DaDorira
