/*
 * Feeds a video to the session and spawns a body object for each person newly found in it. Start
 * subscribes to screen changes and then sets up the player, Update runs the spawner, pause
 * notifications toggle the player, and OnDestroy undoes both parts of Start.
 */
#include "sdk/dadorira/sample/videoBodyARController.h"

#include "engine/core/Console.h"
#include "engine/render/Screen.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/sample/WorldBodyARController.h"

namespace BodyARSample {

using Platform::DaDorira::ARSession;

void videoBodyARController::Start() {
    // The event is remembered so that OnDestroy removes the handler from the same one, even if
    // ScreenChanges has been changed since.
    if ((subscribed_ = WorldBodyARController::ScreenChanges)) subscribed_->Add(&WorldBodyARController::PassScreenSize);
    try {
        videoSource_ = Platform::DaDorira::ARVideoSource::Create(videoPath);
    } catch (const Platform::DaDorira::DaDoriraException& e) {
        Engine::Console::LogError(std::string("[videoBodyARController] no video source: ") + e.what());
        // The source stays null here, which the pause and destroy handlers check for.
        return;
    }
    videoSource_->Initialize();
    ARSession::SetDisplayGeometry(Platform::DaDorira::ScreenOrientation::Portrait, Engine::Screen::width(),
                                  Engine::Screen::height());
    videoSource_->Start();
}

void videoBodyARController::Update() { spawner_.Step(bodyTemplate, transform()); }

void videoBodyARController::OnApplicationPause(bool) {
    // Toggled whatever the notification says: the app's pause and resume come in pairs.
    if (!videoSource_) return;
    if (!videoPaused_) {
        videoSource_->Pause();
        videoPaused_ = true;
    } else {
        videoSource_->Resume();
        videoPaused_ = false;
    }
}

void videoBodyARController::OnDestroy() {
    if (subscribed_) subscribed_->Remove(&WorldBodyARController::PassScreenSize);
    subscribed_ = nullptr;
    if (videoSource_) videoSource_->Stop();
}

}  // namespace BodyARSample
