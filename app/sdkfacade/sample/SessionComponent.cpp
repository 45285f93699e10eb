/*
 * Walks an AR session through its life from the engine's callbacks. OnApplicationPause(false) is
 * the entry: Initialize checks the engine and its installation, Connect obtains the camera
 * permission, and Create builds and starts the session, either at once or later from the
 * permission callback. Four flags record how far this got, so a return to the foreground picks up
 * where the last attempt stopped. Handled failures go through Fail, whose text OnGUI draws while
 * QuitLater counts down.
 */
#include "app/sdkfacade/sample/SessionComponent.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/Player.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARSession.h"

namespace Common {

using Platform::DaDorira::ARSession;
using Platform::DaDorira::DaDoriraError;
using Platform::DaDorira::DaDoriraException;

namespace {
constexpr const char* kCameraMessage = "This app require camera permission";
}

void SessionComponent::Awake() {
    // The phone's screen-sleep setting has no counterpart on the simulated phone.
}

void SessionComponent::OnEnable() { Engine::GUI::AddClient(this); }
void SessionComponent::OnDisable() { Engine::GUI::RemoveClient(this); }

// Returns to its caller at once, so callers must return themselves. A second failure replaces the
// text but does not extend the first countdown.
void SessionComponent::Fail(const std::string& message) {
    errorMessage_ = message;
    StartCoroutine(QuitLater());
}

// Several may be pending; the first to finish quits.
Engine::Routine SessionComponent::QuitLater() {
    co_await Engine::WaitForSecondsRealtime{0.5f};
    Engine::Player::RequestQuit();
}

void SessionComponent::Initialize() {
    if (!ARSession::IsArEngineAvailable()) {
        Fail("This device does not support DA Dorira. Exit.");
        return;
    }
    ARSession::SelectEngine(Platform::DaDorira::AREngine::ZIVAZE_AR_ENGINE);
    try {
        // The argument is true until an installation has been requested. INSTALL_REQUESTED ends
        // this attempt with connectPending_ still true, so the next return to the foreground comes
        // back here, now passing false.
        if (ARSession::RequestInstall(!installRequested_) == Platform::DaDorira::InstallStatus::INSTALL_REQUESTED) {
            installRequested_ = true;
            return;
        }
    } catch (const DaDoriraException& e) {
        switch (e.Error()) {
            case DaDoriraError::NetworkNotAvailable: Fail("Network is not available, retry later!"); return;
            case DaDoriraError::DeviceNotCompatible: Fail("This Device does not support AR!"); return;
            case DaDoriraError::ZvuiNotCompatible: Fail("This ZVUI does not support AR!"); return;
            case DaDoriraError::UserDeclinedInstallation: Fail("User decline installation right now, quit"); return;
            default: throw;
        }
    }
    // Initialize runs on every return until a session exists, also while the permission answer is
    // outstanding; this flag keeps it from asking a second time.
    if (connectPending_) {
        Connect();
        connectPending_ = false;
    }
}

void SessionComponent::Connect() {
    if (ARSession::HasCameraPermission()) {
        Create();
        return;
    }
    // The answer may come after the component is gone, so the callback holds a Ref and tests it
    // before use.
    Engine::Ref<SessionComponent> self(this);
    ARSession::RequestPermissions({ARSession::kCameraPermission}, [self](bool granted) {
        if (!self) return;
        if (granted) {
            self->Create();
            return;
        }
        Engine::Console::LogError("connection failed because a needed permission was rejected.");
        self->Fail(kCameraMessage);
    });
}

void SessionComponent::Create() {
    try {
        ARSession::CreateSession();
        // Set before configuration: if a later step throws, the next return finds errorHappened_
        // and neither creates a second session nor resumes this one.
        sessionCreated_ = true;
        ARSession::ConfigureSession(*Config);
        ARSession::ResumeSession();
        ARSession::CreateCameraTexture();
        ARSession::SetDisplayGeometry(Engine::Screen::width(), Engine::Screen::height());
    } catch (const DaDoriraException& e) {
        errorHappened_ = true;
        switch (e.Error()) {
            case DaDoriraError::CameraPermissionNotGranted:
                Engine::Console::LogError("camera permission is denied");
                Fail(kCameraMessage);
                return;
            case DaDoriraError::DeviceNotCompatible: Fail("This device does not support AR"); return;
            case DaDoriraError::ApkTooOld: Fail("This DA Dorira is too old, please update"); return;
            case DaDoriraError::ServiceNotInstalled: Fail("This app depend on DaDorira.apk, please install it"); return;
            case DaDoriraError::ConfigurationNotSupported: Fail("This config is not supported on this device, exit now."); return;
            default: throw;
        }
    }
}

void SessionComponent::Update() {
    if (Engine::Input::GetKey(Engine::KeyCode::Escape)) StartCoroutine(QuitLater());
    // Callbacks run first, so what they change is in place before this frame's session update.
    ARSession::RunQueuedMainThreadCallbacks();
    ARSession::UpdateSession();
}

void SessionComponent::OnApplicationPause(bool paused) {
    if (paused) {
        ARSession::PauseSession();
        return;
    }
    if (!sessionCreated_) Initialize();
    // Initialize can end without a session, waiting for an installation or an answer, so the flags
    // are tested again before resuming.
    if (errorHappened_ || !sessionCreated_) return;
    try {
        ARSession::ResumeSession();
    } catch (const DaDoriraException& e) {
        if (e.Error() != DaDoriraError::CameraPermissionNotGranted) throw;
        Engine::Console::LogError("camera permission is denied");
        Fail(kCameraMessage);
    }
}

void SessionComponent::OnGUI() {
    Engine::GUIStyle style;
    style.fontSize = 45;
    style.textColor = Engine::Color(1, 0, 0, 1);
    Engine::GUI::Label(Engine::Rect(0, static_cast<float>(Engine::Screen::height() - 100), 200, 200), errorMessage_,
                       style);
}

void SessionComponent::OnApplicationQuit() {
    ARSession::StopSession();
    // With these two flags back at their starting values, a later return to the foreground would
    // begin again at Initialize.
    connectPending_ = true;
    sessionCreated_ = false;
}

}  // namespace Common
