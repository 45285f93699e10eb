#include "sdk/dadorira/DaDoriraFrameQueries.h"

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

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
