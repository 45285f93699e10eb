#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "sdk/hand/VantrixHandManager.h"

namespace KvApp {

// Tells on the console how hand tracking runs in a headless run: the hand stream's start, every
// `reportEverySeconds` the hand status, each hand's strongest pose and the measured frame rate,
// and every gesture the hand manager announces, with its time and hand.
class HandReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<HandReport>& f) {
        f.Field("reportEverySeconds", &HandReport::reportEverySeconds);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Started(Vantrix::V0::Hand::VantrixHandManager* sender);
    void Gesture(Vantrix::V0::Hand::VantrixHandManager* sender, Vantrix::V0::Hand::GestureResultProperty result);
    Engine::Routine Report();
};

}  // namespace KvApp
