#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// The sky scenes' view for kvar runs: every `reportEverySeconds` one line per sky component of
// the scene: "[SkyScene]" for the sky-change view (sky alpha, share of sky in the facade's
// mask, whale), "[SkyDemo]" for a demonstration controller (segmenter runs, picture size, sky
// alpha), "[SkyTest]" for the sky viewer (record and textures). Main thread.
class SkySceneReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<SkySceneReport>& f) {
        f.Field("reportEverySeconds", &SkySceneReport::reportEverySeconds);
    }

protected:
    void Update() override;

private:
    float since_ = 0.0f;
};

}  // namespace KvApp
