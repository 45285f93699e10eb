#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "platform/dadorira/ARAugmentedImage.h"
#include "platform/dadorira/ARBody.h"
#include "platform/dadorira/ARCameraFeed.h"
#include "platform/dadorira/ARFace.h"
#include "platform/dadorira/ARFrame.h"
#include "platform/dadorira/DaDoriraScript.h"
#include "platform/dadorira/DaDoriraTypes.h"
#include "platform/device/SimulatedDevice.h"

namespace Platform::DaDorira {

// The AR platform of the simulated phone, as the app's engine side calls it: availability,
// engine selection and installation, the camera permission, the one session (create,
// configure, resume, pause, stop, update, status), display geometry, the camera texture and
// the current frame. It answers from the simulated world: frames are taken at the session's
// 30 fps on the engine clock (an update takes the newest frame due; two updates within one
// frame period see the same frame), camera pictures are rendered from the phone model's AR
// camera and depth images from its AR depth sensor at the configuration's size, the pose from
// the scenario's phone track. Behaviour on the phone's side (missing, install, failures) comes
// from the device root's DaDoriraScript; the camera permission from the Android host.
//
// Main thread only. Failures throw DaDoriraException. The native entry points (dadorira_native.h)
// read the frames it publishes into NativeFrameStore.
class ARSession {
public:
    static constexpr int kFrameRate = 30;
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

    // --- Set-up by the boot code and tests -----------------------------------------------------
    // The phone; without one (or on a model without the platform) no AR engine is available.
    static void SetDevice(std::shared_ptr<const kvar::device::SimulatedDevice> device);
    // The clock frames are taken by, seconds (the engine's scaled time unless set).
    static void SetClock(std::function<double()> seconds);
    // Back to a phone that has done nothing yet (the script is read again); keeps the device.
    static void Reset();

    // --- Availability and installation ----------------------------------------------------------
    static bool IsArEngineAvailable();
    static void SelectEngine(AREngine engine);
    static InstallStatus RequestInstall(bool userRequested);

    // --- Permission -----------------------------------------------------------------------------
    static bool HasCameraPermission();
    // Asks the user (through the Android host); `completion` gets whether all were granted. It
    // is queued and runs in a RunQueuedMainThreadCallbacks of a later frame.
    static void RequestPermissions(const std::vector<std::string>& permissions,
                                   std::function<void(bool allGranted)> completion);
    // Runs the completions queued before this frame, in order.
    static void RunQueuedMainThreadCallbacks();

    // --- Session --------------------------------------------------------------------------------
    static void CreateSession();
    static void ConfigureSession(const ARConfigBase& config);
    static void ResumeSession();
    // No-op without a session.
    static void PauseSession();
    static void StopSession();
    // Takes the newest frame while the session runs (no-op otherwise).
    static void UpdateSession();
    static SessionStatus Status();
    static bool SessionCreated();
    static std::uintptr_t NativeSessionHandle();

    // --- Display and camera texture ---------------------------------------------------------------
    // The platform's RGBA camera texture, filled at every update from then on.
    static std::shared_ptr<Engine::Texture2D> CreateCameraTexture();
    static std::shared_ptr<Engine::Texture2D> CameraTexture();
    static void SetDisplayGeometry(int width, int height);
    static void SetDisplayGeometry(ScreenOrientation orientation, int width, int height);

    // --- Camera feed -------------------------------------------------------------------------------
    // Shows `feed`'s pictures in place of the camera's (none: the camera again): frames then
    // carry the feed's world time, its picture (camera image and texture, at its size) and the
    // camera pose and trackables of the world it was filmed in. Trackables of the pictures shown
    // before are dropped. Like the display geometry, the feed belongs to the platform rather
    // than to one session: it stays attached while the app restarts its session (a new
    // configuration), until it is detached or the platform is reset.
    static void SetCameraFeed(std::shared_ptr<ARCameraFeed> feed);
    static std::shared_ptr<ARCameraFeed> CameraFeed();

    // --- Frame ------------------------------------------------------------------------------------
    // The frame of the last update; none before the first update of a running session.
    static std::shared_ptr<const ARFrame> CurrentFrame();
    // Every trackable of type T (ARTrackableRegistry) of the session so far, stopped ones too.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetAllTrackables() {
        return AllTrackables<T>();
    }

    // --- Camera configuration, bodies and faces ---------------------------------------------------
    // The session camera's configuration: its image size and the size of its camera texture
    // (the size of body masks). Zero sizes without a session.
    struct CameraConfiguration {
        int imageWidth = 0, imageHeight = 0;
        int textureWidth = 0, textureHeight = 0;
    };
    static CameraConfiguration GetCameraConfiguration();
    // The session's image database: the scenario's pictures the platform can recognise
    // (ARAugmentedImage, found through CurrentFrame()->GetUpdatedTrackables<ARAugmentedImage>());
    // empty without a session.
    static std::vector<ARAugmentedImageDatabaseEntry> GetAugmentedImageDatabase();
    // Bodies (ARBody, sessions of the body tracking type) and faces (ARFace) are trackables:
    // CurrentFrame()->GetNewTrackables<ARBody>(), GetAllTrackables<ARFace>() and the like.

    // What the app asked of the platform (tests read it).
    struct Calls {
        int installRequests = 0;
        bool lastUserRequested = false;
        int creates = 0, configures = 0, resumes = 0, pauses = 0, stops = 0;
        int displayGeometry = 0;
        ScreenOrientation lastOrientation = ScreenOrientation::Unknown;
        int permissionRequests = 0;
    };
    static const Calls& CallLog();
    static const ARConfigBase* Configuration();
};

}  // namespace Platform::DaDorira
