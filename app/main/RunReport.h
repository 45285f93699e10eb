#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Tells on the console what a headless run does: the scene it started in, the app time and
// frame count every `reportEverySeconds`, pauses and returns, and the end of the run.
class RunReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<RunReport>& f) {
        f.Field("reportEverySeconds", &RunReport::reportEverySeconds);
    }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::Routine Report();
};

}  // namespace KvApp
