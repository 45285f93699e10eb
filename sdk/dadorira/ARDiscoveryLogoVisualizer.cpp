/*
 * Keeps a logo on its anchor by copying the anchor's pose in each frame step; the tracking state
 * decides whether it is shown, hidden or destroyed.
 */
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Common {

using Platform::DaDorira::TrackingState;

void ARDiscoveryLogoVisualizer::Awake() { renderer_ = GetComponentInChildren<Engine::Renderer>(true); }

void ARDiscoveryLogoVisualizer::Initialize(std::shared_ptr<Platform::DaDorira::ARAnchor> anchor) {
    anchor_ = std::move(anchor);
    Update();
}

void ARDiscoveryLogoVisualizer::Update() {
    // A missing anchor also reads as STOPPED, so the destroy below tests anchor_ again; otherwise
    // a logo not yet initialised would be destroyed on its first frame.
    const TrackingState state = anchor_ ? anchor_->GetTrackingState() : TrackingState::STOPPED;
    if (!anchor_ || state != TrackingState::TRACKING) {
        if (renderer_) renderer_->enabled(false);
        if (anchor_ && state == TrackingState::STOPPED) Engine::Object::Destroy(&gameObject());
        return;
    }
    const auto& pose = anchor_->GetPose();
    transform().position(pose.position);
    transform().rotation(pose.rotation * Engine::Quaternion::AngleAxis(kTurnDegrees, Engine::Vector3(0, 1, 0)));
    if (renderer_) renderer_->enabled(true);
}

}  // namespace Common
