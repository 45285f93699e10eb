/*
 * Runs one simulated AR session for the whole process on a state object that the static calls
 * share. An app gets through the install request and the camera permission, then creates,
 * configures and resumes the session; from then on UpdateSession takes a new frame whenever the
 * camera or an attached feed has a new picture. Taking a frame renders depth, finds the camera
 * pose, publishes both the native and the engine side of the frame and moves the trackers on.
 * Calls made out of order or refused by the device or the script throw a DaDoriraException.
 */
#include "platform/dadorira/ARSession.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/android/AndroidJava.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARAugmentedImageTracker.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/Depth16.h"
#include "platform/dadorira/NativeFrameStore.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::ColorFormat;
using kvar::device::ColorFrame;
using kvar::device::SimulatedDevice;

struct QueuedCallback {
    int frame;  // engine frame in which it was queued
    std::function<void()> run;
};

// The session's camera: its renderer with the device it renders (declared first, so the renderer
// goes first). Frames share it, so a frame's picture can still be made after the session moved on.
struct CameraSource {
    std::shared_ptr<const SimulatedDevice> device;
    std::unique_ptr<kvar::device::ColorRenderer> renderer;
};

// Reset replaces this whole object with a fresh one and carries over only the device and the
// clock, so a field added here is cleared by Reset unless it is moved across there too.
struct PlatformState {
    std::shared_ptr<const SimulatedDevice> device;
    std::function<double()> clock;
    std::optional<DaDoriraScript> script;
    bool installed = false;
    bool installAsked = false;
    std::deque<QueuedCallback> queue;

    bool sessionCreated = false;
    SessionStatus status = SessionStatus::STOPPED;
    std::optional<ARConfigBase> config;
    std::unique_ptr<kvar::device::TofRenderer> depthRenderer;
    std::shared_ptr<CameraSource> camera;
    // Index of the last camera frame taken; -1 matches no frame of a running clock and so makes
    // the next update take one.
    std::int64_t frameIndex = -1;
    std::shared_ptr<const ARFrame> frame;
    std::shared_ptr<Engine::Texture2D> cameraTexture;
    DisplayFit fit;
    ARSession::Calls calls;
    // The feed shown in place of the camera, and what the session made of it.
    std::shared_ptr<ARCameraFeed> feed;
    // World time of the feed picture now shown, or -1 while the camera is the source.
    // GetCameraConfiguration tells the two apart by it.
    std::int64_t feedFrameNs = -1;
    std::unique_ptr<kvar::device::TofRenderer> feedDepth;  // of the feed's world
    // Kept only to compare against the device of the next picture; it is not dereferenced and owns
    // nothing.
    const SimulatedDevice* feedDepthOf = nullptr;
    int feedWidth = 0, feedHeight = 0;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// Loads the script on first use and keeps it until Reset. Loading also sets `installed`, so code
// that reads that flag has to call this first. A script that fails to load is logged and replaced
// by the defaults, which keeps later calls from loading and logging again.
const DaDoriraScript& Script() {
    PlatformState& s = State();
    if (!s.script) {
        std::string error;
        s.script = DaDoriraScript::Load(error);
        if (!s.script) {
            Engine::Console::LogError("DA Dorira: " + error + " (the platform behaves as installed)");
            s.script = DaDoriraScript{};
        }
        s.installed = s.script->install == DaDoriraScript::Install::Installed;
    }
    return *s.script;
}

// Null without a device or when its model has no support entry. The pointer leads into the
// device's model, so it is good only while the state holds that device.
const kvar::device::DaDoriraSupport* Support() {
    const auto& device = State().device;
    if (!device || !device->Model().DaDorira()) return nullptr;
    return &*device->Model().DaDorira();
}

[[noreturn]] void Fail(DaDoriraError error, const std::string& message) { throw DaDoriraException(error, message); }

void RequireSession() {
    if (!State().sessionCreated) Fail(DaDoriraError::SessionNotCreated, "the session is not created");
}

void RequirePermission() {
    if (!ARSession::HasCameraPermission())
        Fail(DaDoriraError::CameraPermissionNotGranted, "the camera permission is not granted");
}

bool Supports(const kvar::device::DaDoriraSupport& support, const char* feature) {
    return std::find(support.features.begin(), support.features.end(), feature) != support.features.end();
}

// The platform's world pose in the engine's axes: world z and camera y turn over.
ARPose EnginePose(const kvar::device::RigidPose& cameraToWorld) {
    kvar::device::Mat3 m = cameraToWorld.rotation;
    // A row flip changes the world axis and a column flip the camera axis. Two flips cancel in the
    // determinant, so the matrix is still a rotation and can become a quaternion; m[2][1] is
    // negated twice and keeps its sign.
    for (int j = 0; j < 3; ++j) m.m[2][j] = -m.m[2][j];  // world z
    for (int i = 0; i < 3; ++i) m.m[i][1] = -m.m[i][1];  // camera y
    const kvar::device::Quat q = kvar::device::Quat::FromMatrix(m);
    ARPose pose;
    pose.position = Engine::Vector3(static_cast<float>(cameraToWorld.translation.x),
                                    static_cast<float>(cameraToWorld.translation.y),
                                    static_cast<float>(-cameraToWorld.translation.z));
    pose.rotation = Engine::Quaternion(static_cast<float>(q.x), static_cast<float>(q.y),
                                       static_cast<float>(q.z), static_cast<float>(q.w));
    return pose;
}

// The pose turned about the view axis with the display, so that the engine camera's up is the
// screen's up over the turned picture (see ARFrame::TransformDisplayUvCoords).
ARPose DisplayPose(ARPose pose, ScreenOrientation orientation) {
    float degrees = 0;
    switch (orientation) {
        case ScreenOrientation::Portrait: degrees = 90; break;
        case ScreenOrientation::PortraitUpsideDown: degrees = -90; break;
        case ScreenOrientation::LandscapeRight: degrees = 180; break;
        default: break;
    }
    // Multiplying on the right turns the camera about its own z axis; on the left it would swing
    // about the world's z axis. The position does not change.
    if (degrees != 0) pose.rotation = pose.rotation * Engine::Quaternion::AngleAxis(degrees, Engine::Vector3(0, 0, 1));
    return pose;
}

std::shared_ptr<const std::vector<std::uint8_t>> Nv21Planes(const ColorFrame& frame) {
    // Drop the 16-byte header; the layout was asked without padding.
    constexpr std::size_t kHeader = 16;
    if (frame.data.size() <= kHeader) return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(frame.data.begin() + kHeader, frame.data.end());
}

// Copies an RGB picture (rows top first) into the RGBA camera texture, whose row 0 is the
// picture's bottom row.
void CopyToCameraTexture(Engine::Texture2D& texture, const std::uint8_t* rgb, std::size_t size, int w, int h) {
    // The size can change while the session runs, as when a feed with another picture size takes
    // over from the camera. The same texture object is resized, so the app's pointer to it stays
    // good.
    if (texture.width() != w || texture.height() != h) texture.Reinitialize(w, h, Engine::TextureFormat::RGBA32, false);
    auto texels = texture.GetRawTextureData();
    // Four bytes per texel on one side, three per pixel on the other: if either buffer is too
    // short for w by h, the copy is left out before anything is read or written.
    if (texels.size() < static_cast<std::size_t>(w) * h * 4 || size < static_cast<std::size_t>(w) * h * 3) return;
    for (int y = 0; y < h; ++y) {
        // Turns the rows over: with h = 480, texture row 0 reads picture row 479 and texture row
        // 479 reads picture row 0.
        const std::uint8_t* src = rgb + static_cast<std::size_t>(h - 1 - y) * w * 3;
        std::uint8_t* dst = texels.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            dst[4 * x] = src[3 * x];
            dst[4 * x + 1] = src[3 * x + 1];
            dst[4 * x + 2] = src[3 * x + 2];
            dst[4 * x + 3] = 255;
        }
    }
    texture.Apply(false);
}

// Until the app has asked for a camera texture this returns at once, which saves rendering an RGB
// picture for each frame.
void FillCameraTexture(PlatformState& s, std::int64_t tNs) {
    if (!s.cameraTexture || !s.camera || !s.camera->renderer) return;
    ColorFrame rgb;
    s.camera->renderer->Render(tNs, ColorFormat::RGB, rgb);
    CopyToCameraTexture(*s.cameraTexture, rgb.data.data(), rgb.data.size(), rgb.width, rgb.height);
}

// Where a frame comes from: the session's camera on the phone's world, or an attached feed's
// picture filmed in its own world.
struct FrameSource {
    std::shared_ptr<const SimulatedDevice> device;
    std::string cameraId;
    std::int64_t frameIndex;
    std::int64_t tNs;  // world time
    // Borrowed from the state for the length of TakeFrame; null means the frame carries no depth
    // image.
    kvar::device::TofRenderer* depth;
    ARFrame::ImageSource image;
    DisplayFit fit;
};

// Looks the configured depth mode up in the given device, which for a feed need not be the
// session's own. Null when that device lacks the mode; frames of the feed then come without depth.
std::unique_ptr<kvar::device::TofRenderer> DepthRendererOf(const SimulatedDevice& device, const ARConfigBase& config) {
    if (const auto& support = device.Model().DaDorira())
        for (const auto& c : support->depthConfigurations)
            if (c.uid == config.depthConfiguration)
                return std::make_unique<kvar::device::TofRenderer>(device.GetWorld(), device.Model(), c, device.Seed());
    return nullptr;
}

// Makes the session's frame and brings the trackers to it.
void TakeFrame(PlatformState& s, const FrameSource& from) {
    std::shared_ptr<const Depth16Image> depth;
    if (from.depth) {
        kvar::device::TofFrame tof;
        from.depth->Render(from.tNs, tof);
        depth = std::make_shared<const Depth16Image>(Depth16::FromTof(tof, from.device->Model().TofNoise().amplitudeMax));
    }
    kvar::device::RigidPose pose;
    from.device->CameraPose(from.cameraId, true, from.tNs, pose);
    // Published before the ARFrame is built, because the frame is constructed with the handle. The
    // depth image is shared between the store and the frame, not rendered twice.
    const std::uintptr_t handle = NativeFrameStore::Instance().PublishFrame(from.tNs, depth);
    const ARPose enginePose = DisplayPose(EnginePose(pose), from.fit.orientation);
    s.frame = std::make_shared<const ARFrame>(from.tNs, enginePose, TrackingState::TRACKING, from.fit, from.image,
                                              depth, handle);
    // Gets the raw platform pose as well as the engine pose turned for the display. A session
    // resumed without ConfigureSession works with a default configuration.
    ARTrackableRegistry::Instance().BeginFrame(ARFrameContext{from.device, from.cameraId, from.frameIndex, from.tNs, pose,
                                                              enginePose, s.config.value_or(ARConfigBase{}), from.fit});
    // Plane finding runs from the first frame whether or not the app asks yet.
    if (s.config && s.config->planeFinding != PlaneFindingMode::Disabled)
        ARTrackableRegistry::Instance().Source(ARTrackableKind::Plane, &ARPlane::MakeSource);
}

}  // namespace

void ARSession::SetDevice(std::shared_ptr<const SimulatedDevice> device) {
    // Reset first, since the session, renderers and trackables belong to the old device; it keeps
    // that device, which the next line then replaces.
    Reset();
    State().device = std::move(device);
}

void ARSession::SetClock(std::function<double()> seconds) { State().clock = std::move(seconds); }

void ARSession::Reset() {
    PlatformState& s = State();
    NativeFrameStore::Instance().CloseSession();
    // Moved out before the assignment below, which would otherwise destroy them. The script is not
    // saved, so it is loaded anew on next use, and queued callbacks are dropped without running.
    auto device = std::move(s.device);
    auto clock = std::move(s.clock);
    s = PlatformState{};
    ARTrackableRegistry::Instance().Clear();
    s.device = std::move(device);
    s.clock = std::move(clock);
}

// Says whether the device and the script offer the engine, not whether it is installed;
// CreateSession checks that separately.
bool ARSession::IsArEngineAvailable() { return Support() != nullptr && Script().available; }

void ARSession::SelectEngine(AREngine) {}

// Takes two calls when the platform is not installed yet: the first returns INSTALL_REQUESTED, the
// second returns INSTALLED or throws if the script declines. A decline leaves installAsked set, so
// further calls throw again without a new dialog. Requests are counted before any failure is
// thrown.
InstallStatus ARSession::RequestInstall(bool userRequested) {
    PlatformState& s = State();
    const DaDoriraScript& script = Script();
    ++s.calls.installRequests;
    s.calls.lastUserRequested = userRequested;
    using Install = DaDoriraScript::Install;
    switch (script.install) {
        case Install::NetworkDown: Fail(DaDoriraError::NetworkNotAvailable, "the network is not available");
        case Install::DeviceNotCompatible: Fail(DaDoriraError::DeviceNotCompatible, "the device is not compatible");
        case Install::ZvuiNotCompatible: Fail(DaDoriraError::ZvuiNotCompatible, "the ZVUI version is not compatible");
        default: break;
    }
    if (s.installed) return InstallStatus::INSTALLED;
    if (!s.installAsked) {
        // The install dialog shows; the app hears the outcome when it asks again.
        s.installAsked = true;
        return InstallStatus::INSTALL_REQUESTED;
    }
    if (script.install == Install::Declined)
        Fail(DaDoriraError::UserDeclinedInstallation, "the user declined the installation");
    s.installed = true;
    return InstallStatus::INSTALLED;
}

bool ARSession::HasCameraPermission() {
    auto host = Engine::Android::JavaHost();
    // Without a Java host there is nobody to ask, and the permission counts as granted.
    return !host || host->HasPermission(kCameraPermission);
}

void ARSession::RequestPermissions(const std::vector<std::string>& permissions,
                                   std::function<void(bool allGranted)> completion) {
    PlatformState& s = State();
    ++s.calls.permissionRequests;
    if (auto host = Engine::Android::JavaHost()) host->RequestPermissions(permissions);
    // The answer is worked out when the callback runs, not now, so it reflects what the user
    // decided in between. The list is copied into the callback because the caller's may be gone by
    // then. An empty list reports true.
    s.queue.push_back({Engine::Time::frameCount(), [permissions, completion = std::move(completion)] {
                           bool all = true;
                           auto host = Engine::Android::JavaHost();
                           for (const auto& p : permissions) all = all && (!host || host->HasPermission(p));
                           if (completion) completion(all);
                       }});
}

void ARSession::RunQueuedMainThreadCallbacks() {
    PlatformState& s = State();
    const int now = Engine::Time::frameCount();
    // A completion may queue more; those wait for a later frame.
    std::deque<QueuedCallback> due;
    // Entries are queued with the current frame number and so stand in frame order; the loop can
    // stop at the first one that is not older than now. One queued in frame 10 runs in frame 11 at
    // the earliest.
    while (!s.queue.empty() && s.queue.front().frame < now) {
        due.push_back(std::move(s.queue.front()));
        s.queue.pop_front();
    }
    // Runs from the local list, so a completion can add to the queue, or even call Reset, without
    // disturbing this loop.
    for (auto& c : due) c.run();
}

// The checks come before the test for an existing session, so a repeated call still throws if,
// say, the permission has gone; otherwise it changes nothing. On success the session is in INIT
// and gives no frames until ResumeSession.
void ARSession::CreateSession() {
    PlatformState& s = State();
    ++s.calls.creates;
    if (!IsArEngineAvailable()) Fail(DaDoriraError::DeviceNotCompatible, "no AR engine on this device");
    Script();
    using Create = DaDoriraScript::Create;
    switch (s.script->create) {
        case Create::DeviceNotCompatible: Fail(DaDoriraError::DeviceNotCompatible, "the device is not compatible");
        case Create::TooOld: Fail(DaDoriraError::ApkTooOld, "the installed DA Dorira is too old");
        case Create::NotInstalled: Fail(DaDoriraError::ServiceNotInstalled, "DA Dorira is not installed");
        case Create::Ok: break;
    }
    if (!s.installed) Fail(DaDoriraError::ServiceNotInstalled, "DA Dorira is not installed");
    RequirePermission();
    if (s.sessionCreated) return;
    s.sessionCreated = true;
    s.status = SessionStatus::INIT;
    s.frameIndex = -1;
    s.frame.reset();
    ARTrackableRegistry::Instance().Clear();
    NativeFrameStore::Instance().OpenSession();
    const auto* support = Support();
    // A new object each time, not the old one refilled: frames from an earlier session may still
    // hold theirs to make their picture.
    s.camera = std::make_shared<CameraSource>();
    s.camera->device = s.device;
    s.camera->renderer = s.device->CreateColorRenderer(support->cameraId, support->imageWidth, support->imageHeight);
    s.fit.imageWidth = support->imageWidth;
    s.fit.imageHeight = support->imageHeight;
}

// Checks the whole request before storing anything, so a refused configuration throws and leaves
// the previous one in force. Needs a created session, which also guarantees that Support() is not
// null here.
void ARSession::ConfigureSession(const ARConfigBase& config) {
    PlatformState& s = State();
    ++s.calls.configures;
    RequireSession();
    const auto& support = *Support();
    const bool supported =
        Supports(support, config.trackingType == ARTrackingType::Body ? "body" : "world") &&
        (!config.bodyMask || Supports(support, "body_mask")) && (!config.sceneMesh || Supports(support, "scene_mesh")) &&
        (!config.depth || Supports(support, "depth")) &&
        (config.planeFinding != PlaneFindingMode::Horizontal || Supports(support, "plane_horizontal")) &&
        (config.planeFinding != PlaneFindingMode::Vertical || Supports(support, "plane_vertical")) &&
        (config.planeFinding != PlaneFindingMode::Both ||
         (Supports(support, "plane_horizontal") && Supports(support, "plane_vertical")));
    // Stays null if the device lists no mode with the requested uid; that matters only when depth
    // is asked for.
    const kvar::device::TofConfiguration* depth = nullptr;
    for (const auto& c : support.depthConfigurations)
        if (c.uid == config.depthConfiguration) depth = &c;
    if (!supported || (config.depth && !depth))
        Fail(DaDoriraError::ConfigurationNotSupported, "the configuration is not supported on this device");
    s.config = config;
    s.depthRenderer.reset();
    if (config.depth)
        s.depthRenderer = std::make_unique<kvar::device::TofRenderer>(s.device->GetWorld(), s.device->Model(), *depth,
                                                                       s.device->Seed());
    s.frameIndex = -1;  // the next update takes a frame of the new configuration
    // Makes the next new feed picture build its depth renderer from the new configuration, as the
    // remembered device no longer matches.
    s.feedDepth.reset();
    s.feedDepthOf = nullptr;
}

void ARSession::ResumeSession() {
    PlatformState& s = State();
    ++s.calls.resumes;
    RequireSession();
    RequirePermission();
    // Only marks the session as ready; the first UpdateSession after it moves RESUMED on to
    // RUNNING. A running session is left as it is.
    if (s.status != SessionStatus::RUNNING) s.status = SessionStatus::RESUMED;
}

void ARSession::PauseSession() {
    PlatformState& s = State();
    ++s.calls.pauses;
    if (!s.sessionCreated) return;
    // A session still in INIT stays there, as it has not run yet. The last frame is kept and
    // CurrentFrame goes on returning it.
    if (s.status == SessionStatus::RESUMED || s.status == SessionStatus::RUNNING) s.status = SessionStatus::PAUSED;
    ARTrackableRegistry::Instance().SetPaused(true);
}

// Drops what belongs to the session, the configuration included, so a new session has to be
// configured again. The camera texture, the feed, the display geometry and queued callbacks
// outlive it. Stopping without a session only adds to the count.
void ARSession::StopSession() {
    PlatformState& s = State();
    ++s.calls.stops;
    if (!s.sessionCreated) return;
    NativeFrameStore::Instance().CloseSession();
    s.sessionCreated = false;
    s.status = SessionStatus::STOPPED;
    s.config.reset();
    s.depthRenderer.reset();
    s.camera.reset();
    s.frame.reset();
    s.frameIndex = -1;
    s.feedFrameNs = -1;
    ARTrackableRegistry::Instance().Clear();
}

// Meant to be called once per engine frame; it returns early while the source has no new picture,
// so CurrentFrame keeps the same object. An attached feed goes first, and the camera steps in
// whenever the feed has no picture for this time.
void ARSession::UpdateSession() {
    PlatformState& s = State();
    if (!s.sessionCreated || (s.status != SessionStatus::RESUMED && s.status != SessionStatus::RUNNING)) return;
    s.status = SessionStatus::RUNNING;
    const double seconds = s.clock ? s.clock() : Engine::Time::timeAsDouble();
    if (s.feed) {
        if (auto picture = s.feed->PictureAt(seconds)) {
            // The feed still shows the picture already taken. The test on the frame lets the
            // picture be taken again after the frame was dropped.
            if (picture->worldNs == s.feedFrameNs && s.frame) return;
            s.feedFrameNs = picture->worldNs;
            s.feedWidth = picture->width;
            s.feedHeight = picture->height;
            s.frameIndex = -1;  // the camera takes a fresh frame when the feed ends
            // A depth renderer is bound to one device's world, so it is rebuilt only when the
            // picture comes from another device.
            if (s.config && s.config->depth && s.feedDepthOf != picture->device.get()) {
                s.feedDepthOf = picture->device.get();
                s.feedDepth = DepthRendererOf(*picture->device, *s.config);
            }
            // A copy, so that the feed's picture size does not replace the camera's in the
            // session's own fit.
            DisplayFit fit = s.fit;
            fit.imageWidth = picture->width;
            fit.imageHeight = picture->height;
            // Turns world time into a frame number: at 30 frames per second, 100000000 ns gives 3.
            const auto index = std::llround(static_cast<double>(picture->worldNs) * kFrameRate / 1e9);
            TakeFrame(s, {picture->device, picture->cameraId, index, picture->worldNs, s.feedDepth.get(), picture->nv21, fit});
            if (s.cameraTexture)
                CopyToCameraTexture(*s.cameraTexture, picture->rgb->data(), picture->rgb->size(), picture->width,
                                    picture->height);
            return;
        }
    }
    // The small addend keeps rounding errors from losing a frame: a product of 2.9999999999 counts
    // as frame 3, not 2.
    const auto index = static_cast<std::int64_t>(std::floor(seconds * kFrameRate + 1e-6));
    if (index == s.frameIndex && s.frame) return;
    s.frameIndex = index;
    s.feedFrameNs = -1;
    // Time is computed back from the index, which puts it on the camera's frame grid: at 30 frames
    // per second, 0.11 s gives index 3 and thus 100000000 ns. Pose, depth and picture all use this
    // value.
    const std::int64_t tNs = std::llround(static_cast<double>(index) * 1e9 / kFrameRate);
    // The picture is rendered only when someone asks for it; the renderer stays the session's.
    auto image = [camera = s.camera, tNs]() -> std::shared_ptr<const std::vector<std::uint8_t>> {
        if (!camera || !camera->renderer) return nullptr;
        ColorFrame nv21;
        camera->renderer->Render(tNs, ColorFormat::NV21, nv21, kvar::device::Nv21Layout{0, false});
        return Nv21Planes(nv21);
    };
    TakeFrame(s, {s.device, Support()->cameraId, index, tNs, s.depthRenderer.get(), image, s.fit});
    // Same tNs as the frame, so the texture shows the picture that belongs to the frame's pose.
    FillCameraTexture(s, tNs);
}

// Null detaches the feed and goes back to the camera. Setting the feed that is already attached
// does nothing; any other change drops the current frame, and CurrentFrame is null until the next
// update that takes one.
void ARSession::SetCameraFeed(std::shared_ptr<ARCameraFeed> feed) {
    PlatformState& s = State();
    if (feed == s.feed) return;
    s.feed = std::move(feed);
    s.feedFrameNs = s.frameIndex = -1;
    s.feedDepth.reset();
    s.feedDepthOf = nullptr;
    s.frame.reset();
    // What was tracked belongs to the other picture's world.
    ARTrackableRegistry::Instance().Clear();
}

std::shared_ptr<ARCameraFeed> ARSession::CameraFeed() { return State().feed; }

SessionStatus ARSession::Status() { return State().status; }
bool ARSession::SessionCreated() { return State().sessionCreated; }
std::uintptr_t ARSession::NativeSessionHandle() { return NativeFrameStore::Instance().Session(); }

// Creates the texture once and returns the same one afterwards, also to a later session. It is
// filled when the next new frame is taken, not here.
std::shared_ptr<Engine::Texture2D> ARSession::CreateCameraTexture() {
    PlatformState& s = State();
    RequireSession();
    if (!s.cameraTexture) {
        const auto* support = Support();
        s.cameraTexture = std::make_shared<Engine::Texture2D>(support->imageWidth, support->imageHeight,
                                                              Engine::TextureFormat::RGBA32, false);
    }
    return s.cameraTexture;
}

std::shared_ptr<Engine::Texture2D> ARSession::CameraTexture() { return State().cameraTexture; }

void ARSession::SetDisplayGeometry(int width, int height) {
    SetDisplayGeometry(State().fit.orientation, width, height);
}

// Works without a session. Frames copy the fit when they are taken, so a change shows from the
// next frame on and the current one keeps its old geometry.
void ARSession::SetDisplayGeometry(ScreenOrientation orientation, int width, int height) {
    PlatformState& s = State();
    ++s.calls.displayGeometry;
    s.calls.lastOrientation = orientation;
    s.fit.orientation = orientation;
    s.fit.screenWidth = width;
    s.fit.screenHeight = height;
}

std::shared_ptr<const ARFrame> ARSession::CurrentFrame() { return State().frame; }

ARSession::CameraConfiguration ARSession::GetCameraConfiguration() {
    const PlatformState& s = State();
    if (!s.sessionCreated) return {};
    // The camera texture is made at the image's size (the feed's while it shows).
    const bool feed = s.feed && s.feedFrameNs >= 0;
    const int w = feed ? s.feedWidth : s.fit.imageWidth, h = feed ? s.feedHeight : s.fit.imageHeight;
    return {w, h, w, h};
}

std::vector<ARAugmentedImageDatabaseEntry> ARSession::GetAugmentedImageDatabase() {
    const PlatformState& s = State();
    if (!s.sessionCreated || !s.device) return {};
    // Read from the world of the session's own device, even while a feed filmed in another world
    // is shown.
    return ARAugmentedImageTracker::Database(s.device->GetWorld().GetScenario());
}

const ARSession::Calls& ARSession::CallLog() { return State().calls; }
// Null before ConfigureSession and after StopSession. The pointer leads into the shared state, so
// a later ConfigureSession changes what it shows and StopSession or Reset ends it; copy the value
// to keep it.
const ARConfigBase* ARSession::Configuration() {
    auto& c = State().config;
    return c ? &*c : nullptr;
}

}  // namespace Platform::DaDorira
