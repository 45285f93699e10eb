#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/ui/GUI.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Common {

// A DA Dorira session kept by a demonstration scene on its own, without the app's session
// handler: on every return to the foreground it checks availability and installation, asks for
// the camera permission and creates the session from `Config` (first time), then resumes it;
// it pauses with the app, runs the platform's queued callbacks and updates the session every
// frame, and stops it when the app quits. Every failure is drawn as red text and quits the app
// half a second later, as does the back key. Main thread only.
class SessionComponent : public Engine::Component, public Engine::IImmediateGUI {
public:
    // Editor-set: the session's configuration.
    std::shared_ptr<Platform::DaDorira::ARConfigBase> Config = std::make_shared<Platform::DaDorira::ARConfigBase>();

    const std::string& errorMessage() const { return errorMessage_; }
    bool sessionCreated() const { return sessionCreated_; }

    void OnGUI() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Initialize();
    void Connect();
    void Create();
    void Fail(const std::string& message);
    Engine::Routine QuitLater();

    bool connectPending_ = true;
    bool sessionCreated_ = false;
    bool errorHappened_ = false;
    bool installRequested_ = false;
    std::string errorMessage_;
};

}  // namespace Common
