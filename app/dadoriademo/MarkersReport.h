#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// The augmented-image demo's report: every `reportEverySeconds` it tells which pictures carry a
// marker ("[Markers] t=2.00s markers 2: poster, map") and what the time-stamp display shows:
// its two texts, its grabbed pictures (size, shown or not, the colour picture's mean centre, top
// and bottom colours, the depth picture's centre depth) and the rotation material's
// "_ScreenRotation".
class MarkersReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<MarkersReport>& f) {
        f.Field("reportEverySeconds", &MarkersReport::reportEverySeconds);
    }

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace KvApp
