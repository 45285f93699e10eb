#pragma once

#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "platform/dadorira/ARFrame.h"
#include "platform/dadorira/ARHitResult.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// What the visualisers ask of the platform's current frame, with the platform's rules for a
// session that is not running: the camera counts as STOPPED and hit tests find nothing unless
// the session is RUNNING or PAUSED. Main thread only.
class DaDoriraFrameQueries {
public:
    static bool SessionRunning();
    static bool SessionRunningOrPaused();
    static Platform::DaDorira::TrackingState CameraTrackingState();
    // Screen pixels with the origin at the top left (the platform's).
    static std::vector<Platform::DaDorira::ARHitResult> HitTest(float x, float y);
    static std::vector<Platform::DaDorira::ARHitResult> HitTest(const Engine::Touch& touch);
    // The hit a tap chooses: the first plane hit inside its plane's polygon, else the last
    // feature-point hit; none when neither is there.
    static std::optional<Platform::DaDorira::ARHitResult> ChooseTapHit(
        const std::vector<Platform::DaDorira::ARHitResult>& hits);
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
