#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARVideoSource.h"
#include "sdk/dadorira/sample/BodySpawner.h"

namespace BodyARSample {

// The video body sample: plays the video at `videoPath` to the session in place of its camera
// and spawns `bodyTemplate` for every body the platform finds in it, as WorldBodyARController
// does for the live camera. When it starts it follows screen changes the same way (through
// WorldBodyARController::ScreenChanges, handler removed when destroyed), makes a video source
// for `videoPath` on the current session and initialises it, sets the display geometry to
// portrait at the screen's size and starts the player. Every application pause notification
// toggles the player between paused and playing (going to the background and coming back
// leaves it playing). A video that cannot be played is the platform's to report (its error
// state and log line); the controller does not check it. Destroying the controller stops the
// player, so the session shows its camera again. Main thread.
class videoBodyARController : public Engine::Component {
public:
    static constexpr const char* kDefaultVideoPath = "/storage/emulated/0/DCIM/Camera/test.mp4";

    std::string bodyTemplate;             // resource path
    std::string videoPath = kDefaultVideoPath;  // phone path, or relative to StreamingAssets

    static void DeclareFields(Engine::FieldList<videoBodyARController>& f) {
        f.Field("bodyTemplate", &videoBodyARController::bodyTemplate);
        f.Field("videoPath", &videoBodyARController::videoPath);
    }

    // The player (none before the start, or when the session had none to give).
    const std::shared_ptr<Platform::DaDorira::ARVideoSource>& VideoSource() const { return videoSource_; }
    bool VideoPaused() const { return videoPaused_; }
    // The bodies the last frame's step found new (tests).
    const std::vector<std::shared_ptr<Platform::DaDorira::ARBody>>& Bodies() const { return spawner_.Bodies(); }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Event<void(int width, int height)>* subscribed_ = nullptr;
    std::shared_ptr<Platform::DaDorira::ARVideoSource> videoSource_;
    bool videoPaused_ = false;
    BodySpawner spawner_;
};

}  // namespace BodyARSample
