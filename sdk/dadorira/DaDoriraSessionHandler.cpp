#include "sdk/dadorira/DaDoriraSessionHandler.h"

#include "platform/dadorira/ARSession.h"
#include "sdk/core/SdkLog.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARSession;
using Platform::DaDorira::DaDoriraError;
using Platform::DaDorira::DaDoriraException;
using V0::LogLevel;

void Write(LogLevel level, const std::string& text) { V0::SdkLog::Current()->WriteLog(level, text); }

std::shared_ptr<Platform::DaDorira::ARConfigBase> Config(Platform::DaDorira::ARTrackingType tracking,
                                                         Platform::DaDorira::PlaneFindingMode planes,
                                                         bool bodyMask, bool sceneMesh) {
    auto c = std::make_shared<Platform::DaDorira::ARConfigBase>();
    c->trackingType = tracking;
    c->planeFinding = planes;
    c->bodyMask = bodyMask;
    c->sceneMesh = sceneMesh;
    c->depth = true;
    return c;
}

}  // namespace

DaDoriraSessionHandler::DaDoriraSessionHandler() {
    using Platform::DaDorira::ARTrackingType;
    using Platform::DaDorira::PlaneFindingMode;
    WorldTrackingConfig = Config(ARTrackingType::World, PlaneFindingMode::Both, false, false);
    WorldHorizontalTrackingConfig = Config(ARTrackingType::World, PlaneFindingMode::Horizontal, false, false);
    WorldVerticalTrackingConfig = Config(ARTrackingType::World, PlaneFindingMode::Vertical, false, false);
    SceneMeshConfig = Config(ARTrackingType::World, PlaneFindingMode::Both, false, true);
    BodyWorldTrackingConfig = Config(ARTrackingType::Body, PlaneFindingMode::Disabled, true, false);
    BodyNoMaskTrackingConfig = Config(ARTrackingType::Body, PlaneFindingMode::Disabled, false, false);
    EmptyWorldTrackingConfig = Config(ARTrackingType::World, PlaneFindingMode::Disabled, false, false);
    connectPending_ = true;
}

void DaDoriraSessionHandler::ConfigType(ARConfigKind kind) {
    configType_ = kind;
    switch (kind) {
        case ARConfigKind::SceneMesh: currentConfig_ = SceneMeshConfig; break;
        case ARConfigKind::Body: currentConfig_ = BodyWorldTrackingConfig; break;
        case ARConfigKind::WorldHorizontal: currentConfig_ = WorldHorizontalTrackingConfig; break;
        case ARConfigKind::WorldVertical: currentConfig_ = WorldVerticalTrackingConfig; break;
        case ARConfigKind::Empty: currentConfig_ = EmptyWorldTrackingConfig; break;
        case ARConfigKind::BodyNoMask: currentConfig_ = BodyNoMaskTrackingConfig; break;
        default: currentConfig_ = WorldTrackingConfig; break;
    }
    RestartSession();
}

void DaDoriraSessionHandler::RestartSession() { StartCoroutine(RestartRoutine()); }

Engine::Routine DaDoriraSessionHandler::RestartRoutine() {
    CloseSession();
    co_await Engine::WaitForEndOfFrame{};
    co_await Engine::WaitForEndOfFrame{};
    OpenSession();
}

bool DaDoriraSessionHandler::OpenSession() {
    initialOrientation_ = Engine::Screen::orientation();
    if (!currentConfig_) currentConfig_ = WorldTrackingConfig;
    if (!ARSession::IsArEngineAvailable()) {
        ReportError("This device does not support DA Dorira.");
        return false;
    }
    ARSession::SelectEngine(Platform::DaDorira::AREngine::ZIVAZE_AR_ENGINE);
    try {
        if (ARSession::RequestInstall(!installRequested_) == Platform::DaDorira::InstallStatus::INSTALL_REQUESTED) {
            installRequested_ = true;
            return false;
        }
    } catch (const DaDoriraException& e) {
        switch (e.Error()) {
            case DaDoriraError::NetworkNotAvailable: ReportError("Network is not available, retry later!"); return false;
            case DaDoriraError::DeviceNotCompatible: ReportError("This Device does not support AR!"); return false;
            case DaDoriraError::ZvuiNotCompatible: ReportError("This ZVUI does not support AR!"); return false;
            case DaDoriraError::UserDeclinedInstallation: ReportError("The User declined installation"); return false;
            default: throw;
        }
    }
    SessionStarted();
    if (connectPending_) {
        connectPending_ = false;
        return Connect();
    }
    return true;
}

bool DaDoriraSessionHandler::Connect() {
    if (ARSession::HasCameraPermission()) return CreateSession();
    struct Answer {
        bool done = false;
        bool created = false;
    };
    auto answer = std::make_shared<Answer>();
    Engine::Ref<DaDoriraSessionHandler> self(this);
    ARSession::RequestPermissions({ARSession::kCameraPermission}, [self, answer](bool allGranted) {
        answer->done = true;
        if (!self) return;
        if (allGranted) {
            answer->created = self->CreateSession();
            return;
        }
        Write(LogLevel::Error, "connection failed because a needed permission was rejected.");
        ReportError("This app requires camera permission");
        // Without this the handler would never connect again in this run.
        self->connectPending_ = true;
    });
    return answer->done && answer->created;
}

bool DaDoriraSessionHandler::CreateSession() {
    try {
        if (!sessionCreated_) {
            ARSession::CreateSession();
            sessionCreated_ = true;
            ARSession::ConfigureSession(*currentConfig_);
            ARSession::ResumeSession();
            ARSession::CreateCameraTexture();
            ARSession::SetDisplayGeometry(Engine::Screen::width(), Engine::Screen::height());
        }
        Write(LogLevel::Debug, "[VantrixDaDoriraConnector] DaDorira session started.");
        return true;
    } catch (const DaDoriraException& e) {
        // A failure before the platform made the session leaves nothing to stop: connect again
        // on the next open.
        if (!sessionCreated_) connectPending_ = true;
        switch (e.Error()) {
            case DaDoriraError::CameraPermissionNotGranted:
                Write(LogLevel::Error, "camera permission is denied");
                ReportError("This app requires camera permission");
                return false;
            case DaDoriraError::DeviceNotCompatible: ReportError("This device does not support AR"); return false;
            case DaDoriraError::ApkTooOld: ReportError("This DA Dorira is too old, please update"); return false;
            case DaDoriraError::ServiceNotInstalled:
                ReportError("This app depends on DaDorira.apk, please install it");
                return false;
            case DaDoriraError::ConfigurationNotSupported:
                ReportError("This config is not supported on this device.");
                return false;
            default: throw;
        }
    }
}

void DaDoriraSessionHandler::CloseSession() {
    if (sessionCreated_) {
        ARSession::StopSession();
        connectPending_ = true;
        sessionCreated_ = false;
    }
    Write(LogLevel::Debug, "[VantrixDaDoriraConnector] DaDorira session stoped.");
}

bool DaDoriraSessionHandler::IsSessionAvailable() const {
    const auto status = ARSession::Status();
    return sessionCreated_ && (status == Platform::DaDorira::SessionStatus::RUNNING ||
                               status == Platform::DaDorira::SessionStatus::PAUSED);
}

void DaDoriraSessionHandler::ReportError(const std::string& text) { Write(LogLevel::Error, text); }

void DaDoriraSessionHandler::Start() {
    // The phone's screen-sleep setting has no counterpart on the simulated phone.
}

void DaDoriraSessionHandler::Resume() {
    if (!isActiveAndEnabled()) return;
    if (!sessionCreated_ && !OpenSession()) return;
    try {
        ARSession::ResumeSession();
    } catch (const DaDoriraException& e) {
        if (e.Error() != DaDoriraError::CameraPermissionNotGranted) throw;
        Write(LogLevel::Error, "camera permission is denied");
    }
}

void DaDoriraSessionHandler::OnEnable() { Resume(); }

void DaDoriraSessionHandler::OnDisable() { ARSession::PauseSession(); }

void DaDoriraSessionHandler::OnApplicationPause(bool paused) {
    if (paused)
        ARSession::PauseSession();
    else
        Resume();
}

void DaDoriraSessionHandler::OnEndOfFrame() {
    ARSession::RunQueuedMainThreadCallbacks();
    ARSession::UpdateSession();
    SessionUpdated();
}

void DaDoriraSessionHandler::OnApplicationQuit() { CloseSession(); }

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
