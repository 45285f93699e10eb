#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"

// The values and records of the AR platform stand-in's engine-side API (ARSession).
namespace Platform::DaDorira {

enum class SessionStatus : std::int32_t { STOPPED = 0, INIT = 1, RESUMED = 2, RUNNING = 3, PAUSED = 4 };

enum class InstallStatus : std::int32_t { INSTALLED = 0, INSTALL_REQUESTED = 1 };

enum class TrackingState : std::int32_t { TRACKING = 0, PAUSED = 1, STOPPED = 2 };

// The AR engines a phone may offer; the app selects ours.
enum class AREngine : std::int32_t { ZIVAZE_AR_ENGINE = 0 };

// Screen orientation codes (portrait 1, portrait upside down 2, landscape left 3, landscape
// right 4, auto-rotation 5): the engine's.
using ScreenOrientation = Engine::ScreenOrientation;

// How the platform failed. Every failure of the API is a DaDoriraException with one of these.
enum class DaDoriraError : std::int32_t {
    NetworkNotAvailable,
    DeviceNotCompatible,
    ZvuiNotCompatible,
    UserDeclinedInstallation,
    CameraPermissionNotGranted,
    ApkTooOld,
    ServiceNotInstalled,
    ConfigurationNotSupported,
    SessionNotCreated,
    NotYetAvailable,
    ResourceExhausted,
    SessionNotRunning,  // a frame's data asked while the session is neither running nor paused
};

class DaDoriraException : public std::runtime_error {
public:
    DaDoriraException(DaDoriraError error, const std::string& message)
        : std::runtime_error(message), error_(error) {}
    DaDoriraError Error() const { return error_; }

private:
    DaDoriraError error_;
};

enum class ARTrackingType : std::int32_t { World = 0, Body = 1 };
enum class PlaneFindingMode : std::int32_t { Disabled = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// A session configuration: what the session tracks and delivers. `depthConfiguration` picks
// the phone's depth size (an entry of its AR depth configurations by uid) when depth is on.
struct ARConfigBase {
    ARTrackingType trackingType = ARTrackingType::World;
    PlaneFindingMode planeFinding = PlaneFindingMode::Both;
    bool bodyMask = false;
    bool sceneMesh = false;
    bool depth = true;
    std::int32_t depthConfiguration = 0;
    bool lightEstimation = false;
};

// A camera pose in the engine's axes (metres; y up, z forward, left-handed).
struct ARPose {
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::identity();
};

// How the platform fits its camera image to the screen (the last display geometry).
struct DisplayFit {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int screenWidth = 0, screenHeight = 0;
    int imageWidth = 0, imageHeight = 0;
};

}  // namespace Platform::DaDorira
