/*
 * Awake finds the renderer once; Update then follows the picture each frame.
 */
#include "sdk/dadorira/MarkerVisualiser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

using Platform::DaDorira::TrackingState;

void MarkerVisualiser::Awake() { renderer_ = GetComponentInChildren<Engine::Renderer>(true); }

void MarkerVisualiser::Update() {
    // The generator assigns Image only after instantiating the template, so null is a normal state
    // here.
    if (!Image || Image->GetTrackingState() != TrackingState::TRACKING) {
        if (renderer_) renderer_->enabled(false);
        return;
    }
    const auto& pose = Image->GetCenterPose();
    transform().position(pose.position);
    transform().rotation(pose.rotation);
    transform().localScale(ScaleFor(Image->GetExtentX(), Image->GetExtentZ()));
    // Switched on last, after the new pose and scale are in place.
    if (renderer_) renderer_->enabled(true);
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
