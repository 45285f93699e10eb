#include "sdk/dadorira/sample/WorldBodyARController.h"

#include "platform/dadorira/ARSession.h"

namespace BodyARSample {

void WorldBodyARController::PassScreenSize(int width, int height) {
    Platform::DaDorira::ARSession::SetDisplayGeometry(width, height);
}

void WorldBodyARController::Start() {
    if (!ScreenChanges) return;
    subscribed_ = ScreenChanges;
    subscribed_->Add(&PassScreenSize);
}

void WorldBodyARController::OnDestroy() {
    // The event outlives the scene: a handler left behind would pile up with every visit.
    if (subscribed_) subscribed_->Remove(&PassScreenSize);
    subscribed_ = nullptr;
}

void WorldBodyARController::Update() { spawner_.Step(bodyTemplate, transform()); }

}  // namespace BodyARSample
