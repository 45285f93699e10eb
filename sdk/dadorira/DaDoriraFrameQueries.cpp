/*
 * Answers questions about the current platform frame with a plain default, STOPPED or an empty
 * list, when there is no frame or the session is neither running nor paused.
 */
#include "sdk/dadorira/DaDoriraFrameQueries.h"

#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARSession.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

using Platform::DaDorira::ARSession;
using Platform::DaDorira::SessionStatus;

bool DaDoriraFrameQueries::SessionRunning() { return ARSession::Status() == SessionStatus::RUNNING; }

bool DaDoriraFrameQueries::SessionRunningOrPaused() {
    const SessionStatus s = ARSession::Status();
    return s == SessionStatus::RUNNING || s == SessionStatus::PAUSED;
}

Platform::DaDorira::TrackingState DaDoriraFrameQueries::CameraTrackingState() {
    auto frame = ARSession::CurrentFrame();
    if (!SessionRunningOrPaused() || !frame) return Platform::DaDorira::TrackingState::STOPPED;
    // A paused session reports PAUSED whatever the frame itself would say.
    if (ARSession::Status() == SessionStatus::PAUSED) return Platform::DaDorira::TrackingState::PAUSED;
    return frame->CameraTrackingState();
}

std::vector<Platform::DaDorira::ARHitResult> DaDoriraFrameQueries::HitTest(float x, float y) {
    auto frame = ARSession::CurrentFrame();
    if (!SessionRunningOrPaused() || !frame) return {};
    return frame->HitTest(x, y);
}

std::vector<Platform::DaDorira::ARHitResult> DaDoriraFrameQueries::HitTest(const Engine::Touch& touch) {
    auto frame = ARSession::CurrentFrame();
    if (!SessionRunningOrPaused() || !frame) return {};
    return frame->HitTest(touch);
}

// The first plane hit inside its plane's polygon wins at once; otherwise the last point hit is
// taken, or none. Point A, a plane hit outside its polygon, then point B gives B.
std::optional<Platform::DaDorira::ARHitResult> DaDoriraFrameQueries::ChooseTapHit(
    const std::vector<Platform::DaDorira::ARHitResult>& hits) {
    using Platform::DaDorira::ARTrackableKind;
    std::optional<Platform::DaDorira::ARHitResult> chosen;
    for (const auto& hit : hits) {
        const auto& t = hit.GetTrackable();
        if (!t) continue;
        // The kind is tested first because the static_cast is valid only for a plane.
        if (t->Kind() == ARTrackableKind::Plane &&
            static_cast<const Platform::DaDorira::ARPlane&>(*t).IsPoseInPolygon(hit.GetHitPose()))
            return hit;
        if (t->Kind() == ARTrackableKind::Point) chosen = hit;
    }
    return chosen;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
