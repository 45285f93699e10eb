/*
 * Remembers the object's local pose once and puts it back under parentTransform whenever a stroke
 * starts.
 */
#include "sdk/markrecog/MarkCameraTrackFollow.h"

namespace Vantrix::V0::MarkRecog {

void MarkCameraTrackFollow::Start() {
    initialPositon = transform().localPosition();
    initialRotation = transform().localRotation();
    // The only place that subscribes, so a brush set later is not followed.
    if (!brush) return;
    brush->DrawStarted.Add({this, &MarkCameraTrackFollow::OnDrawStarted});
    brush->DrawStopped.Add({this, &MarkCameraTrackFollow::OnDrawStopped});
}

void MarkCameraTrackFollow::OnDestroy() {
    if (!brush) return;
    brush->DrawStarted.Remove({this, &MarkCameraTrackFollow::OnDrawStarted});
    brush->DrawStopped.Remove({this, &MarkCameraTrackFollow::OnDrawStopped});
}

void MarkCameraTrackFollow::OnDrawStarted() {
    transform().SetParent(parentTransform.get(), true);
    // Set after SetParent, which keeps the world pose and so rewrites the local one.
    transform().localRotation(initialRotation);
    transform().localPosition(initialPositon);
}

void MarkCameraTrackFollow::OnDrawStopped() { transform().SetParent(nullptr, true); }

}  // namespace Vantrix::V0::MarkRecog
