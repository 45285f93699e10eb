#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Screen.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Coroutine.h"
#include "platform/dadorira/DaDoriraTypes.h"
#include "sdk/core/Singleton.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The one AR platform session of the app: chooses one of seven configurations by kind, opens
// the session (availability, engine selection, installation), connects it (camera
// permission), creates and configures it, pauses and resumes it with the app and with its own
// enabled state, updates it once after every frame and then raises SessionUpdated, and stops
// it on request and when the app quits. Main thread only; failures are Error lines in the SDK
// log, never shown to the user. Failures of the platform other than the listed ones propagate
// out of the operation that called it.
class DaDoriraSessionHandler : public V0::Singleton<DaDoriraSessionHandler> {
public:
    using ARConfigBase = Platform::DaDorira::ARConfigBase;
    using SessionUpdatedEventHandler = Engine::Event<void()>::Handler;
    using SessionStartedEventHandler = Engine::Event<void()>::Handler;

    enum class ARConfigKind : std::int32_t {
        World = 0,
        SceneMesh = 1,
        Body = 2,
        None = 3,
        WorldHorizontal = 4,
        WorldVertical = 5,
        Empty = 6,
        BodyNoMask = 7,
    };

    // Editor-set configurations. Every one enables depth: the depth connector needs it.
    std::shared_ptr<ARConfigBase> WorldTrackingConfig;
    std::shared_ptr<ARConfigBase> WorldHorizontalTrackingConfig;
    std::shared_ptr<ARConfigBase> WorldVerticalTrackingConfig;
    std::shared_ptr<ARConfigBase> SceneMeshConfig;
    std::shared_ptr<ARConfigBase> BodyWorldTrackingConfig;
    std::shared_ptr<ARConfigBase> BodyNoMaskTrackingConfig;
    std::shared_ptr<ARConfigBase> EmptyWorldTrackingConfig;

    // Raised after every frame (whether or not a session exists), and by every OpenSession that
    // passes the platform checks. A raise uses the handlers as they stood when it began.
    Engine::Event<void()> SessionUpdated;
    Engine::Event<void()> SessionStarted;

    DaDoriraSessionHandler();

    ARConfigKind ConfigType() const { return configType_; }
    // Stores the kind, picks its configuration (World's for None and unknown kinds) and
    // restarts the session (also when the kind is the one held).
    void ConfigType(ARConfigKind kind);
    // Close, two frame ends, open; returns at once.
    void RestartSession();
    // True when the session is open (or connected in this call); false on a failure or while
    // the platform is being installed.
    bool OpenSession();
    void CloseSession();
    // The session is created and the platform reports it RUNNING or PAUSED.
    bool IsSessionAvailable() const;
    Engine::ScreenOrientation initialOrientation() const { return initialOrientation_; }

    // The configuration the next creation applies.
    std::shared_ptr<ARConfigBase> CurrentConfig() const { return currentConfig_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnEndOfFrame() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine RestartRoutine();
    bool Connect();
    bool CreateSession();
    void Resume();
    static void ReportError(const std::string& text);

    std::shared_ptr<ARConfigBase> currentConfig_;
    ARConfigKind configType_ = ARConfigKind::World;
    bool connectPending_ = true;
    bool sessionCreated_ = false;
    bool installRequested_ = false;
    Engine::ScreenOrientation initialOrientation_ = Engine::ScreenOrientation::Unknown;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
