#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// The sky demonstration run by itself (without the app shell): initialises the SDK facade of
// the scene (so that its gesture hub dispatches the hand manager's gestures to the demo's snap
// listener) and starts the hub, then reports every `reportEverySeconds` the demo's segmenter
// runs, their mean time and the sky shown, and each change of sky as it happens.
class SkyDemoStart : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<SkyDemoStart>& f) {
        f.Field("reportEverySeconds", &SkyDemoStart::reportEverySeconds);
    }

protected:
    // The facade is ready in Awake, before any Start of the scene registers a listener.
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace KvApp
