#pragma once

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// An effect scene's view of the SDK facade, for kvar runs: says when the facade's started and
// start-end listeners run, every gesture the facade's hub hands to the scene, and each
// `reportEverySeconds` the depth-SDK flag, the streams started, the hand status, pose and palm
// facing as the facade answers them. Its listeners leave the facade with the scene. Main thread.
class FacadeReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<FacadeReport>& f) {
        f.Field("reportEverySeconds", &FacadeReport::reportEverySeconds);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void OnStartEnd();
    void OnGesture(SDK::HandEvent::GestureResultProperty result, SDK::HandEvent::GestureHand hand);
    void Say(const std::string& text) const;

    bool registered_ = false;
    float since_ = 0.0f;
};

}  // namespace KvApp
